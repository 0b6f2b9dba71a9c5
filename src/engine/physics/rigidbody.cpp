/*
 * Keeps one body's settings in desc_ and mirrors them onto a body in the current physics world
 * while one is alive. Values set earlier wait in desc_ and pendingVelocity_ until EnsureBody
 * creates the body from them. Around a step, PreStep carries a moved transform into the body and
 * PostStep carries a simulated pose back, with written_ telling outside moves from the body's own
 * writes. Colliders point back through rigidbody_ and attachedIndex_, which have to agree with
 * attached_.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

// Only settings are copied. The body id, collider list and pending velocity keep their defaults,
// so two components never drive one body.
Rigidbody::Rigidbody(const Rigidbody& other) : Cloneable<Rigidbody>(other), desc_(other.desc_) { desc_.user = nullptr; }

Rigidbody::~Rigidbody() {
  // Colliders may outlive this component, so their back pointers are cleared; null entries are
  // holes left by Unattach.
  for (Collider* c : attached_) {
    if (c) c->rigidbody_ = nullptr;
  }
  attached_.clear();
  attachedHoles_ = 0;
  if (body_.valid() && epoch_ == Physics::epoch()) Physics::world().DestroyBody(body_);
  Physics::Unregister(this);
}

// An id has meaning only in the world that issued it, so the epoch is compared before the world is
// asked. Callers need only test valid() on the result.
BodyId Rigidbody::LiveBody() const {
  return body_.valid() && epoch_ == Physics::epoch() && Physics::world().IsValid(body_) ? body_ : BodyId{};
}

BodyId Rigidbody::EnsureBody() {
  if (BodyId live = LiveBody(); live.valid()) return live;
  PhysicsWorld& w = Physics::world();
  epoch_ = Physics::epoch();
  attached_.clear();
  attachedHoles_ = 0;
  BodyDesc d = desc_;
  d.pose = {transform()->position(), transform()->rotation()};
  d.user = this;
  body_ = w.CreateBody(d);
  w.SetBodyInWorld(body_, false);  // until enabled
  if (!(pendingVelocity_ == Vector3::zero())) w.SetVelocity(body_, pendingVelocity_);
  written_ = d.pose;
  hasWritten_ = true;
  // Colliders below that were static (or on a body further up) belong here now.
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
    if (c->registryIndex_ != SIZE_MAX && c->rigidbody_ != this) {
      c->Detach();
      c->Attach();
    }
  }
  return body_;
}

void Rigidbody::OnEnable() {
  const BodyId b = EnsureBody();
  Physics::world().SetBodyInWorld(b, true);
  hasWritten_ = false;  // take the transform's pose at the next step
  Physics::Register(this);
}

void Rigidbody::OnDisable() {
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetBodyInWorld(b, false);
  Physics::Unregister(this);
}

void Rigidbody::OnDestroy() {
  // Colliders leave first because DestroyBody removes the shapes still on the body.
  DetachAll();
  if (BodyId b = LiveBody(); b.valid()) Physics::world().DestroyBody(b);
  body_ = {};
  Physics::Unregister(this);
}

// Loops over a copy, since Unattach may null or compact attached_ while colliders move away.
void Rigidbody::DetachAll() {
  // The colliders carry on as static ones (or on a body further up).
  const std::vector<Collider*> colliders = attachedColliders();
  for (Collider* c : colliders) {
    c->Detach();
    if (c->isActiveAndEnabled()) c->Attach();
  }
  attached_.clear();
  attachedHoles_ = 0;
}

const std::vector<Collider*>& Rigidbody::attachedColliders() const {
  if (attachedHoles_ > 0) {
    std::erase(attached_, nullptr);
    // Closing a hole shifts later entries: [A, null, C] becomes [A, C], and C's index drops from 2
    // to 1.
    for (size_t i = 0; i < attached_.size(); ++i) attached_[i]->attachedIndex_ = i;
    attachedHoles_ = 0;
  }
  return attached_;
}

void Rigidbody::Unattach(Collider* collider) {
  const size_t index = collider->attachedIndex_;
  collider->attachedIndex_ = SIZE_MAX;
  // The list may have been cleared since this index was stored; without the check another
  // collider's slot could be nulled.
  if (index >= attached_.size() || attached_[index] != collider) return;
  attached_[index] = nullptr;
  // With 5 entries, two holes stay (4 > 5 fails) and the third triggers compaction (6 > 5).
  if (++attachedHoles_ * 2 > attached_.size()) attachedColliders();
}

void Rigidbody::SetMass(float mass) {
  // NaN compares false with everything, so mass <= 0 alone would let it through.
  RF_FAIL_COND_V_MSG(!std::isfinite(mass) || mass <= 0.0f, , "Rigidbody: mass must be positive");
  desc_.mass = mass;
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetMass(b, mass);
}

void Rigidbody::SetDrag(float drag) {
  desc_.drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetDrag(b, desc_.drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  desc_.angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetAngularDrag(b, desc_.angularDrag);
}

void Rigidbody::SetUseGravity(bool use) {
  desc_.useGravity = use;
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetUseGravity(b, use);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  const BodyType type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
  if (desc_.type == type) return;
  desc_.type = type;
  pendingVelocity_ = {};
  if (BodyId b = LiveBody(); b.valid()) {
    Physics::world().SetBodyType(b, type);
    // Makes PreStep push the transform's pose at the next step even if it equals written_.
    hasWritten_ = false;
  }
}

void Rigidbody::SetConstraints(uint32_t constraints) {
  desc_.constraints = constraints & kFreezeAll;
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetConstraints(b, desc_.constraints);
}

Vector3 Rigidbody::velocity() const {
  if (BodyId b = LiveBody(); b.valid()) return Physics::world().GetVelocity(b);
  return isKinematic() ? Vector3{} : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  RF_FAIL_COND_V_MSG(!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z), ,
                     "Rigidbody: velocity is not finite");
  if (isKinematic()) return;
  if (BodyId b = LiveBody(); b.valid()) {
    Physics::world().SetVelocity(b, v);
  } else {
    pendingVelocity_ = v;
  }
}

// Unlike SetVelocity, nothing is stored here: without a live body the call has no effect.
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (BodyId b = LiveBody(); b.valid()) Physics::world().SetAngularVelocity(b, w);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (BodyId b = LiveBody(); b.valid()) Physics::world().AddForce(b, force, mode);
}

Vector3 Rigidbody::position() const {
  if (BodyId b = LiveBody(); b.valid()) return Physics::world().GetBodyPose(b).position;
  return transform() ? transform()->position() : Vector3{};
}

void Rigidbody::PreStep() {
  const BodyId b = LiveBody();
  if (!b.valid()) return;
  const Pose now{transform()->position(), transform()->rotation()};
  // An untouched transform must not be written back, or it would override the simulation's own
  // pose.
  if (hasWritten_ && now == written_) return;
  Physics::world().SetBodyPose(b, now);
  written_ = now;
  hasWritten_ = true;
}

// The pose is reread after writing because PreStep would otherwise take the rounding for an
// outside move and reposition the body.
void Rigidbody::PostStep() {
  if (desc_.type != BodyType::Dynamic) return;
  const BodyId b = LiveBody();
  if (!b.valid()) return;
  const Pose p = Physics::world().GetBodyPose(b);
  Transform* t = transform();
  t->SetPosition(p.position);
  t->SetRotation(p.rotation);
  // Read back: under a parent the stored local values round a little.
  written_ = {t->position(), t->rotation()};
  hasWritten_ = true;
}

}  // namespace engine
