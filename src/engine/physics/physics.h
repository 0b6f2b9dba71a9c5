#pragma once
// Physics: rigid bodies and colliders as scene components, simulated on
// Bullet (hidden in this folder's .cpp files). Owns the world, the fixed step
// the frame loop calls, and the delivery of contact begin events to
// components (OnCollisionEnter / OnTriggerEnter) after each step, in stable
// order. May call engine/scene, engine/geometry, engine/math, engine/core.
//
// Per step: colliders and kinematic bodies follow their transforms, dynamic
// bodies teleport when game code moved their transform; the world steps;
// dynamic bodies write their pose back; contacts are delivered.
//
// A collider belongs to the nearest Rigidbody on its object or a parent; all
// colliders of one body are one Bullet compound (put one kinematic Rigidbody
// on a tower's root and its segment colliders become one body). A collider
// without a Rigidbody is static and has a body of its own.

#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;

class Physics {
 public:
  // Read before every step; the game may change it at any time.
  static Vector3 gravity;

  static PhysicsWorld& world();
  // One fixed step and its contact delivery: the frame loop's physics hook.
  static void Simulate(float fixedDeltaTime);
  // Installs Simulate as the frame loop's physics hook.
  static void Install();
  // A fresh, empty world (tests, after Engine::Reset). Components that still
  // hold ids of the old world drop them.
  static void ResetWorld();

  // Components registered with the step (enabled, on active objects).
  static int colliderCount();

 private:
  friend class Collider;
  friend class Rigidbody;
  static uint64_t epoch();
  static void Register(Rigidbody* body);
  static void Unregister(Rigidbody* body);
  static void Register(Collider* collider);
  static void Unregister(Collider* collider);
  static void Deliver();
};

}  // namespace engine
