#pragma once
// Surface properties of a collider. Colliders share a material by pointer, so
// a change (the ball's bounciness set each frame) applies at the next contact.

#include <string>

namespace engine {

// When two materials meet, the mode of higher rank wins:
// Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  std::string name;
  float bounciness = 0.0f;  // 0 no bounce, 1 no energy lost
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;

  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
  // The values used for a contact between two materials (bounciness clamped to [0, 1]).
  static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
  static float CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b);
};

}  // namespace engine
