#pragma once
// A capsule along one axis of the object (0 x, 1 y, 2 z), `height` end to end.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Cloneable<CapsuleCollider, Collider> {
 public:
  CapsuleCollider() = default;
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  int direction() const { return direction_; }
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);

 protected:
  ShapeDesc Describe() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
  Vector3 center_;
};

}  // namespace engine
