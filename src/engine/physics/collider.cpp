/*
 * Keeps a component's shape in the physics world in step with its transforms. Attach joins the
 * nearest Rigidbody or creates a static body, adds the shape and caches the transform chain;
 * Detach undoes this, and PreStep compares the chain with the live transforms to update or
 * re-attach. A registryIndex_ other than SIZE_MAX marks the collider as attached, and epoch_ tells
 * which world its ids belong to.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Starts at 1 because AddShape treats a stable id of 0 as unset and assigns its own.
uint64_t nextStableId = 1;

// The nearest Rigidbody on the object or a parent that is not going away.
Rigidbody* NearestBody(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
    if (rb && !rb->isDestroying()) return rb;
  }
  return nullptr;
}

}  // namespace

Collider::Collider() : stableId_(nextStableId++) {}

// Only settings are copied: the body, shape and registry fields keep their defaults, so a copy
// starts detached and with its own id.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_), stableId_(nextStableId++) {}

Collider::~Collider() { Detach(); }

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  if (shape_.valid() && epoch_ == Physics::epoch()) Physics::world().SetShapeTrigger(shape_, isTrigger);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
  material_ = std::move(material);
  if (shape_.valid() && epoch_ == Physics::epoch()) Physics::world().SetShapeMaterial(shape_, material_);
}

Rigidbody* Collider::attachedRigidbody() const {
  return registryIndex_ != SIZE_MAX ? rigidbody_ : NearestBody(gameObject());
}

bool Collider::inWorld() const {
  return shape_.valid() && epoch_ == Physics::epoch() && Physics::world().IsValid(shape_);
}

void Collider::ShapeChanged() {
  // A detached collider must stay out of the world, and its next Attach calls Describe anyway.
  if (registryIndex_ == SIZE_MAX) return;
  Detach();
  Attach();
}

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() { Detach(); }

Pose Collider::LocalPose(const Transform* bodyTransform, Vector3& scale) const {
  const Transform* t = transform();
  scale = t->lossyScale();
  // An exact identity matters here: IsDirect compares exactly, and rounding errors would push a
  // lone shape into a compound.
  if (bodyTransform == t) return {};
  const Quaternion inv = bodyTransform->rotation().inverse();
  // The offset is turned into the body's frame but stays in world units: a body at x = 10 turned
  // 180 degrees about y sees a collider at x = 12 at local x = -2.
  return {inv * (t->position() - bodyTransform->position()), (inv * t->rotation()).normalized()};
}

void Collider::CacheChain() {
  chain_.clear();
  // SIZE_MAX means no Rigidbody, so PreStep's test i < bodyDepth_ holds for every ancestor and any
  // move above a static collider counts.
  bodyDepth_ = SIZE_MAX;
  const Transform* bodyTransform = rigidbody_ ? rigidbody_->transform() : nullptr;
  size_t depth = 0;
  for (const Transform* t = transform(); t; t = t->parent()) ++depth;
  chain_.reserve(depth);
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (t == bodyTransform) bodyDepth_ = chain_.size();
    chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
  }
}

void Collider::Attach() {
  if (registryIndex_ != SIZE_MAX || !gameObject()) return;
  // The body first: making it may re-attach the colliders below it, and this
  // one must not be among them yet.
  Rigidbody* rb = NearestBody(gameObject());
  const BodyId rbBody = rb ? rb->EnsureBody() : BodyId{};
  PhysicsWorld& w = Physics::world();
  epoch_ = Physics::epoch();
  // Registering comes before the mesh check below, so a collider without a shape still counts as
  // attached and Detach can undo it.
  Physics::Register(this);
  ShapeDesc d = Describe();
  d.isTrigger = isTrigger_;
  d.material = material_;
  d.stableId = stableId_;
  d.user = this;
  Vector3 scale;
  Pose local;
  BodyId body;
  if (rb) {
    body = rbBody;
    local = LocalPose(rb->transform(), scale);
    rigidbody_ = rb;
    attachedIndex_ = rb->attached_.size();
    rb->attached_.push_back(this);
  } else {
    BodyDesc bd;
    bd.type = BodyType::Static;
    bd.pose = {transform()->position(), transform()->rotation()};
    ownBody_ = w.CreateBody(bd);
    body = ownBody_;
    scale = transform()->lossyScale();
  }
  // Needs rigidbody_ already set, since bodyDepth_ is found from it.
  CacheChain();
  // A mesh collider still waiting for its mesh has no shape yet.
  if (d.kind == ShapeKind::Mesh && !d.mesh) return;
  shape_ = w.AddShape(body, d, local, scale);
}

void Collider::Detach() {
  // Makes repeated calls harmless: disabling, destruction and the destructor can each get here.
  if (registryIndex_ == SIZE_MAX) return;
  if (epoch_ == Physics::epoch()) {
    PhysicsWorld& w = Physics::world();
    if (shape_.valid()) w.RemoveShape(shape_);
    if (ownBody_.valid()) w.DestroyBody(ownBody_);
  }
  shape_ = {};
  ownBody_ = {};
  if (rigidbody_) {
    rigidbody_->Unattach(this);
    rigidbody_ = nullptr;
  }
  chain_.clear();
  Physics::Unregister(this);
}

bool Collider::PreStep(ChainMemo& memo) {
  if (epoch_ != Physics::epoch() || chain_.empty()) return false;
  // Compare with what was seen last step: below the body every local value
  // counts; from the body up only scale changes the shape. Siblings share
  // their parent's chain, so a parent found unchanged is not walked again
  // for the next collider under it.
  const Transform* self = chain_[0].transform;
  // With the body on this same object (bodyDepth_ 0), position and rotation move the body, not the
  // shape within it.
  bool moved = chain_[0].scale != self->localScale() ||
               (bodyDepth_ > 0 &&
                (chain_[0].position != self->localPosition() || chain_[0].rotation != self->localRotation()));
  const Transform* parent = self->parent();
  const bool known = parent && chain_.size() > 1 && chain_[1].transform == parent && memo.parent == parent &&
                     memo.bodyDepth == bodyDepth_;
  if (!known) {
    size_t i = 1;
    bool above = false;
    for (const Transform* t = parent; t; t = t->parent(), ++i) {
      if (i >= chain_.size() || chain_[i].transform != t) {
        Detach();  // re-parented: maybe another body now
        Attach();
        return true;
      }
      const Node& n = chain_[i];
      // With bodyDepth_ 2, the parent at index 1 is compared in full, the body at 2 and its
      // ancestors by scale only.
      if (i < bodyDepth_ && (n.position != t->localPosition() || n.rotation != t->localRotation())) above = true;
      if (n.scale != t->localScale()) above = true;
    }
    // Cached nodes left over mean an ancestor lost its parent, so the nearest body may differ.
    if (i != chain_.size()) {
      Detach();
      Attach();
      return true;
    }
    // After a change the memo is cleared, so that siblings walk the chain and notice the move too.
    memo.parent = above ? nullptr : parent;
    memo.bodyDepth = bodyDepth_;
    moved = moved || above;
  }
  if (!moved) return false;
  CacheChain();
  if (!shape_.valid()) return true;
  PhysicsWorld& w = Physics::world();
  Vector3 scale;
  if (rigidbody_) {
    const Pose local = LocalPose(rigidbody_->transform(), scale);
    w.SetShapeLocal(shape_, local, scale);
  } else {
    // The static body carries the whole world pose, so the shape's local pose stays identity and
    // only its scale can vary.
    w.SetBodyPose(ownBody_, {transform()->position(), transform()->rotation()});
    w.SetShapeLocal(shape_, {}, transform()->lossyScale());
  }
  return true;
}

}  // namespace engine
