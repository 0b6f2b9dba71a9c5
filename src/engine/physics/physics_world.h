#pragma once
// The rigid-body world on Bullet, behind plain engine types. It knows bodies
// and shapes by id, steps by a fixed time, and reports contact begin events
// in a stable order. The scene components (Rigidbody, colliders) drive it;
// tests may drive it directly. Bullet headers stay in the .cpp files.
//
// A body is static, kinematic (moved by setting its pose: it follows that
// pose at the next step) or dynamic (moved by the simulation). All solid
// shapes of one body form one Bullet compound, so a turning tower of many
// segments costs one body; a contact names the touching shape, not only the
// body. Trigger shapes of a body form a second, non-solid object that
// follows it. Kinematic and static bodies never touch each other.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physic_material.h"

namespace engine {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  bool operator==(const Pose&) const = default;
};

// Slot index plus generation: an id of a removed body or shape fails cleanly.
struct BodyId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  bool operator==(const BodyId&) const = default;
};
struct ShapeId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  bool operator==(const ShapeId&) const = default;
};

enum class BodyType { Static, Kinematic, Dynamic };
enum class ShapeKind { Sphere, Box, Capsule, Mesh };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags with the mobile engine's values.
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

struct BodyDesc {
  BodyType type = BodyType::Static;
  float mass = 1.0f;
  Pose pose;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  uint32_t constraints = kConstraintsNone;
  void* user = nullptr;  // handed back in lookups (the Rigidbody component)
};

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Sphere;
  float radius = 0.5f;               // sphere, capsule
  float height = 2.0f;               // capsule, end to end
  int direction = 1;                 // capsule axis: 0 x, 1 y, 2 z
  Vector3 size{1, 1, 1};             // box, full size
  std::shared_ptr<const Mesh> mesh;  // mesh (its triangles are copied)
  Vector3 center;                    // offset in the shape's own (scaled) frame
  bool isTrigger = false;
  std::shared_ptr<const PhysicMaterial> material;  // none: the default material
  uint64_t stableId = 0;                           // order of contact reports; 0 lets the world number it
  void* user = nullptr;                            // handed back in lookups (the Collider component)
};

// A touch that began during the last step. `a` has the lower stable id.
struct ContactEvent {
  ShapeId a, b;
  bool trigger = false;      // either shape is a trigger: an overlap, no response
  Vector3 point;             // world position (between the two surfaces)
  Vector3 normal;            // unit, pointing from b towards a
  Vector3 relativeVelocity;  // velocity of b minus that of a at the point, before the step's response
  float separation = 0.0f;   // negative when they overlap
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  BodyId CreateBody(const BodyDesc& desc);
  // Removes the body and all its shapes.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  // A body out of the world keeps its state but takes no part in steps.
  void SetBodyInWorld(BodyId body, bool inWorld);

  ShapeId AddShape(BodyId body, const ShapeDesc& desc, const Pose& local = {}, const Vector3& scale = Vector3::one());
  void RemoveShape(ShapeId shape);
  bool IsValid(ShapeId shape) const;
  void SetShapeEnabled(ShapeId shape, bool enabled);
  // Pose relative to the body and the lossy world scale of the shape.
  void SetShapeLocal(ShapeId shape, const Pose& local, const Vector3& scale);
  void SetShapeTrigger(ShapeId shape, bool isTrigger);
  void SetShapeMaterial(ShapeId shape, std::shared_ptr<const PhysicMaterial> material);
  BodyId ShapeBody(ShapeId shape) const;
  void* ShapeUser(ShapeId shape) const;
  uint64_t ShapeStableId(ShapeId shape) const;

  void SetBodyType(BodyId body, BodyType type);
  // Kinematic: the pose it reaches at the next step. Dynamic or static: moves it there now.
  void SetBodyPose(BodyId body, const Pose& pose);
  Pose GetBodyPose(BodyId body) const;
  // Ignored by static and kinematic bodies, whose velocity comes from their motion.
  void SetVelocity(BodyId body, const Vector3& v);
  Vector3 GetVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, const Vector3& w);
  void AddForce(BodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
  void SetMass(BodyId body, float mass);
  // Negative drag counts as 0. Each step scales velocity by 1 / (1 + drag * dt).
  void SetDrag(BodyId body, float drag);
  float GetDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float drag);
  void SetUseGravity(BodyId body, bool useGravity);
  void SetConstraints(BodyId body, uint32_t constraints);

  void SetGravity(const Vector3& g);
  Vector3 gravity() const;

  // One fixed step; afterwards Contacts() holds the touches that began in it.
  void Step(float dt);
  const std::vector<ContactEvent>& Contacts() const;

  int BodyCount() const;  // bodies in the world

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
