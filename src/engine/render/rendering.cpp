#include "engine/render/rendering.h"

#include "engine/frame/frame_loop.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void Rendering::Install(Renderer& renderer) {
  Engine::SetRenderHook([r = &renderer] { RenderFrame(*r); });
}

void Rendering::RenderFrame(Renderer& renderer) {
  if (const Camera* camera = Camera::main()) {
    renderer.Render(RenderList::Build(camera), *camera);
    return;
  }
  // A camera of no object, for this frame only: at the origin, looking along +z.
  const Camera fallback;
  renderer.Render(RenderList::Build(&fallback), fallback);
}

}  // namespace engine
