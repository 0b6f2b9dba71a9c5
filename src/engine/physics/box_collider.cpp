/*
 * Stores a box's size and centre; each setter ends in ShapeChanged, so a box already attached is
 * rebuilt from Describe.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  // A zero edge is accepted, and a refused size leaves the old one in place.
  RF_FAIL_COND_V_MSG(!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z) || size.x < 0.0f ||
                         size.y < 0.0f || size.z < 0.0f,
                     , "BoxCollider: size must be finite and not negative");
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size_;
  d.center = center_;
  return d;
}

}  // namespace engine
