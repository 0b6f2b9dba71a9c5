#pragma once
// A box of `size` about `center`, in the object's frame and scale. Pickups
// carry one as a trigger.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);

 protected:
  ShapeDesc Describe() const override;

 private:
  Vector3 size_{1, 1, 1};
  Vector3 center_;
};

}  // namespace engine
