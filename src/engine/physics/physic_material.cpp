/*
 * Turns two materials' values into one contact value: the higher-ranked combine mode decides, and
 * the result is kept finite and in range.
 */
#include "engine/physics/physic_material.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // The enum values are the ranks: Average (0) with Multiply (2) multiplies, so 0.5 and 0.4 give
  // 0.2.
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Average:
      break;
  }
  return (a + b) * 0.5f;
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
  const float v = Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  // A value that is not finite becomes 0, as clamp would pass NaN on.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
  const float v = Combine(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
  return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

}  // namespace engine
