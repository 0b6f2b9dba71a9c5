#pragma once
// Render: what the scene looks like, without any graphics API. Owns meshes
// for drawing (SharedMesh handles), materials, lights, cameras, the
// MeshRenderer component, the per-frame RenderList built from the scene, the
// Renderer interface a backend implements (GL in the app, NullRenderer when
// headless) and the frame loop's render hook. May call engine/scene,
// engine/geometry, engine/math, engine/core.

#include "engine/render/render_list.h"

namespace engine {

class Camera;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame. The list is sorted; the camera may have no object.
  virtual void Render(const RenderList& list, const Camera& camera) = 0;
};

}  // namespace engine
