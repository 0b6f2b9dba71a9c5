#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/render/matrix4x4.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Enabled renderers in the order they were enabled. A renderer that leaves
// becomes a hole (nullptr), squeezed out before the list is read or when
// holes are half of it, so tearing down a tower of a thousand segments
// costs no search per segment.
struct Registry {
  std::vector<MeshRenderer*> list;
  size_t holes = 0;
};

Registry& Renderers() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() {
  Registry& r = Renderers();
  if (r.holes > 0) {
    std::erase(r.list, nullptr);
    for (size_t i = 0; i < r.list.size(); ++i) r.list[i]->listIndex_ = i;
    r.holes = 0;
  }
  return r.list;
}

void MeshRenderer::OnEnable() {
  if (listIndex_ != SIZE_MAX) return;
  Registry& r = Renderers();
  listIndex_ = r.list.size();
  r.list.push_back(this);
}

void MeshRenderer::Unlist(MeshRenderer* renderer) {
  Registry& r = Renderers();
  const size_t index = renderer->listIndex_;
  if (index == SIZE_MAX) return;
  renderer->listIndex_ = SIZE_MAX;
  if (index >= r.list.size() || r.list[index] != renderer) return;
  r.list[index] = nullptr;
  if (++r.holes * 2 > r.list.size()) allRenderers();
}

void MeshRenderer::OnDisable() { Unlist(this); }

MeshRenderer::~MeshRenderer() { Unlist(this); }

Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  Bounds out;
  if (!t) return out;
  Vector3 position, scale;
  Quaternion rotation;
  t->GetWorldPose(&position, &rotation, &scale);
  out.center = position;
  if (!mesh_) return out;
  const Matrix4x4 world = Matrix4x4::TRS(position, rotation, scale);
  const Bounds& b = mesh_->mesh().bounds;
  const Vector3 lo = b.min(), hi = b.max();
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    const Vector3 p = world.MultiplyPoint3x4(corner);
    if (first) {
      out.SetMinMax(p, p);
      first = false;
    } else {
      out.Encapsulate(p);
    }
  }
  return out;
}

}  // namespace engine
