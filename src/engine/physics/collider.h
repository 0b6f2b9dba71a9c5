#pragma once
// Collider: a shape on an object, solid or a trigger, with a shared physics
// material. It joins the nearest Rigidbody on its object or a parent, or is
// static on its own. Disabling it (or deactivating its object) takes it out of
// the world at once; enabling puts it back, and a touch then begins anew.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physic_material.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // Shared with every collider given the same pointer; changes apply at the
  // next contact. nullptr: the default material.
  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
  Rigidbody* attachedRigidbody() const;
  // Orders contact delivery; numbered in creation order.
  uint64_t stableId() const { return stableId_; }
  // In the world now (enabled on an active object, with a valid shape).
  bool inWorld() const;

 protected:
  Collider();
  Collider(const Collider& other);
  // The shape this collider stands for, in its own (unscaled) frame.
  virtual ShapeDesc Describe() const = 0;
  // Derived setters call this after a size change.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  friend class Rigidbody;
  struct Node {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // Within one step: a parent whose chain was found unchanged.
  struct ChainMemo {
    const Transform* parent = nullptr;
    size_t bodyDepth = 0;
  };
  void Attach();
  void Detach();
  // Follows the transforms; true when something had moved.
  bool PreStep(ChainMemo& memo);
  Pose LocalPose(const Transform* bodyTransform, Vector3& scale) const;
  void CacheChain();

  bool isTrigger_ = false;
  std::shared_ptr<PhysicMaterial> material_;
  uint64_t stableId_;
  Rigidbody* rigidbody_ = nullptr;  // attached body; it detaches us before it goes
  BodyId ownBody_;                  // static body when there is no Rigidbody
  ShapeId shape_;
  uint64_t epoch_ = 0;
  std::vector<Node> chain_;  // own transform up to the root, as last seen
  size_t bodyDepth_ = 0;     // chain index of the body's transform
  size_t registryIndex_ = SIZE_MAX;
  size_t attachedIndex_ = SIZE_MAX;  // place in the body's list
};

}  // namespace engine
