#pragma once
// What a component is told when a contact begins (OnCollisionEnter). The
// pointers are valid during the call; keep a Ref to hold on to an object.

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;         // world position
  Vector3 normal;        // unit, from the other collider towards this one
  float separation = 0;  // negative when overlapping
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Transform* transform = nullptr;    // its transform
  Rigidbody* rigidbody = nullptr;    // the body it belongs to, or nullptr (static)
  // Velocity of the other minus this one at the contact, before the contact acted.
  Vector3 relativeVelocity;
  ContactPoint contact;  // the deepest point of the touch
};

}  // namespace engine
