#pragma once
// A triangle mesh, as the ring segments use. The mesh is not taken apart into
// convex pieces: as part of a kinematic body it is used as triangles (exact,
// shared between segments with the same mesh). Its triangles are copied when
// the collider enters the world; call SetSharedMesh again after changing them.

#include <memory>

#include "engine/geometry/mesh.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Cloneable<MeshCollider, Collider> {
 public:
  MeshCollider() = default;
  const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

 protected:
  ShapeDesc Describe() const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
