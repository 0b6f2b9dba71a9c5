#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/render/matrix4x4.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
std::vector<MeshRenderer*>& Renderers() {
  static auto* list = new std::vector<MeshRenderer*>;
  return *list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Renderers(); }

void MeshRenderer::OnEnable() {
  auto& list = Renderers();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void MeshRenderer::OnDisable() { std::erase(Renderers(), this); }

MeshRenderer::~MeshRenderer() { std::erase(Renderers(), this); }

Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  Bounds out;
  if (!t) return out;
  out.center = t->position();
  if (!mesh_) return out;
  const Matrix4x4 world = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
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
