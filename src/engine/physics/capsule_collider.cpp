/*
 * Setters store the new value, then call ShapeChanged, which re-attaches a registered collider so
 * that Attach reads the value through Describe; otherwise it waits for the next Attach.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  RF_FAIL_COND_V_MSG(!std::isfinite(radius) || radius <= 0.0f, , "CapsuleCollider: radius must be positive");
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

ShapeDesc CapsuleCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  d.center = center_;
  return d;
}

}  // namespace engine
