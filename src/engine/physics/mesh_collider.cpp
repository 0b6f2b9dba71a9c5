/*
 * Keeps a shared mesh, reports each change through ShapeChanged and describes itself as a mesh
 * shape.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ShapeDesc MeshCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Mesh;
  d.mesh = mesh_;
  return d;
}

}  // namespace engine
