/*
 * Walks the list in its given order and counts instead of drawing; each call replaces the last
 * frame's stats and adds to the running totals.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/material.h"
#include "engine/render/shared_mesh.h"

namespace engine {

void NullRenderer::Render(const RenderList& list, const Camera&) {
  FrameStats s;
  const Material* current = nullptr;
  for (const DrawItem& item : list.items) {
    ++s.drawCalls;
    // Materials A, A, B, A make three batches.
    if (item.material != current || s.batches == 0) {
      ++s.batches;
      current = item.material;
    }
    s.triangles += static_cast<int64_t>(item.mesh->mesh().triangleCount());
  }
  s.lights = static_cast<int>(list.lights.size());
  last_ = s;
  ++frames_;
  totalDrawCalls_ += s.drawCalls;
}

}  // namespace engine
