#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) one
// simulated body. Dynamic bodies move by forces and contacts and write their
// pose to the transform; kinematic ones follow their transform and push
// dynamic ones. A kinematic body gets no contacts with static or kinematic
// colliders, and setting its velocity does nothing.

#include <cstdint>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;

class Rigidbody final : public Cloneable<Rigidbody> {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return desc_.mass; }
  void SetMass(float mass);
  // Velocity is scaled by 1 / (1 + drag * dt) each step; negative counts as 0.
  float drag() const { return desc_.drag; }
  void SetDrag(float drag);
  float angularDrag() const { return desc_.angularDrag; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return desc_.useGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return desc_.type == BodyType::Kinematic; }
  // Making it kinematic stops it where it is.
  void SetIsKinematic(bool kinematic);
  uint32_t constraints() const { return desc_.constraints; }
  void SetConstraints(uint32_t constraints);

  // Takes effect at once: a velocity set after a contact (in Update or
  // LateUpdate) replaces what the contact gave before the next step.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  void SetAngularVelocity(const Vector3& w);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // The body's pose in the simulation.
  Vector3 position() const;

  // The colliders that currently belong to this body.
  const std::vector<Collider*>& attachedColliders() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider;
  friend class Physics;
  // The body in the current world, made on first use (out of the world until enabled).
  BodyId EnsureBody();
  BodyId LiveBody() const;
  void PreStep();
  void PostStep();
  void DetachAll();

  BodyDesc desc_ = [] {
    BodyDesc d;
    d.type = BodyType::Dynamic;
    return d;
  }();
  Vector3 pendingVelocity_;
  BodyId body_;
  uint64_t epoch_ = 0;
  void Unattach(Collider* collider);
  // In the order they joined; a collider that leaves is a hole (nullptr)
  // until the list is read or holes are half of it.
  mutable std::vector<Collider*> attached_;
  mutable size_t attachedHoles_ = 0;
  Pose written_;  // the transform's pose as this body last wrote or followed it
  bool hasWritten_ = false;
  size_t registryIndex_ = SIZE_MAX;
};

}  // namespace engine
