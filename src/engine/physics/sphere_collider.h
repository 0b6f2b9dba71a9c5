#pragma once
// A sphere about `center` (in the object's frame); the radius scales with the
// largest axis of the object's scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Cloneable<SphereCollider, Collider> {
 public:
  SphereCollider() = default;
  float radius() const { return radius_; }
  void SetRadius(float radius);
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);

 protected:
  ShapeDesc Describe() const override;

 private:
  float radius_ = 0.5f;
  Vector3 center_;
};

}  // namespace engine
