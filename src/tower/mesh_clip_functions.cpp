#include "tower/mesh_clip_functions.h"

#include <utility>

#include "engine/geometry/mesh_clip.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace ringfall::tower {

void MeshClipFunctions::SetPlane(float y, const engine::Quaternion& rotation) {
  _CutPlane = ClipPlane{y, rotation.normalized()};
}

void MeshClipFunctions::Update() {
  if (!_CutPlane) return;
  const ClipPlane plane = *_CutPlane;
  _CutPlane.reset();
  Cut(plane);
}

void MeshClipFunctions::Cut(const ClipPlane& plane) {
  const engine::Vector3 worldNormal = plane.rotation * engine::Vector3::up();
  const engine::Vector3 worldPoint = plane.rotation * engine::Vector3{0.0f, plane.Y, 0.0f};
  if (engine::GameObject* marker = engine::Scene::Find("Plane")) {
    marker->transform()->SetPosition(worldPoint);
    marker->transform()->SetRotation(plane.rotation);
  }
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->mesh()) return;

  // The plane in the mesh's own space: a normal n of the world is M^-T n
  // there (M the object's linear map), which keeps non-uniform scale right.
  engine::Transform* t = transform();
  const engine::Vector3 localNormal =
      engine::Vector3::Scale(t->lossyScale(), t->rotation().inverse() * worldNormal).normalized();
  if (localNormal == engine::Vector3::zero()) return;  // a flattened object has no side to keep
  const engine::Vector3 localPoint = t->InverseTransformPoint(worldPoint);
  const engine::ClipPlane local{localNormal, engine::Vector3::Dot(localNormal, localPoint)};

  engine::Mesh kept = engine::MeshClip::Clip(renderer->mesh()->mesh(), local, engine::ClipSide::Above, true);
  ++cuts;
  // Nothing above the plane: the segment stays as it was.
  if (kept.empty()) return;
  engine::MeshHandle cut = engine::SharedMesh::Create(std::move(kept), renderer->mesh()->name() + " (cut)");
  renderer->SetMesh(cut);
  if (engine::MeshCollider* collider = GetComponent<engine::MeshCollider>()) {
    collider->SetSharedMesh(engine::SharedMesh::ForCollider(cut));
  }
}

}  // namespace ringfall::tower
