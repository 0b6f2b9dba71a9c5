/*
 * Hands the collider base a sphere description built from the stored radius and centre; each
 * setter stores its value before ShapeChanged, and a radius that isn't finite and positive is
 * refused.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  RF_FAIL_COND_V_MSG(!std::isfinite(radius) || radius <= 0.0f, , "SphereCollider: radius must be positive");
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius_;
  d.center = center_;
  return d;
}

}  // namespace engine
