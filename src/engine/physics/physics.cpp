#include "engine/physics/physics.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/contact_dispatch.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
namespace {

// A contact to deliver, everything resolved and held by Ref: handlers may
// destroy or disable anything.
struct Delivery {
  ContactEvent e;
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
};

struct State {
  std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
  uint64_t epoch = 1;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  // Per collider (same order): checks in a row that found nothing moved.
  std::vector<uint32_t> quiet;
  uint64_t step = 0;
  // Working lists of Simulate and Deliver, kept for their capacity.
  std::vector<Collider*> due;
  std::vector<Delivery> deliveries;
};

// A collider that moved in the last second is checked every step; a quiet
// one every kColdStride-th step, so a tower of hundreds of segments does not
// walk all their transforms each step. A quiet collider's move is thus seen
// within kColdStride steps.
constexpr uint32_t kHotChecks = 120;
constexpr uint64_t kColdStride = 16;

// Never destroyed: components torn down at exit may still reach it.
State& S() {
  static State* s = new State;
  return *s;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class T>
void Add(std::vector<T*>& list, T* item, size_t& index) {
  if (index != SIZE_MAX) return;
  index = list.size();
  list.push_back(item);
}

// Swap-removes; returns the item that moved into the freed place, if any.
template <class T>
T* Remove(std::vector<T*>& list, T* item, size_t& index) {
  T* moved = nullptr;
  if (index == SIZE_MAX) return moved;
  if (index < list.size() && list[index] == item) {
    list[index] = list.back();
    list.pop_back();
    if (index < list.size()) moved = list[index];
  }
  return moved;
}

// Sends to the collider's object, and to its body's object when that is another one.
template <class Fn>
void SendTo(const Ref<Collider>& target, const Ref<Rigidbody>& body, Fn&& send) {
  GameObject* own = target ? target->gameObject() : nullptr;
  if (own) send(*own);
  GameObject* bodyObject = body ? body->gameObject() : nullptr;
  if (bodyObject && bodyObject != own) send(*bodyObject);
}

}  // namespace

Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};

PhysicsWorld& Physics::world() { return *S().world; }
uint64_t Physics::epoch() { return S().epoch; }
int Physics::colliderCount() { return static_cast<int>(S().colliders.size()); }

void Physics::Register(Rigidbody* body) { Add(S().bodies, body, body->registryIndex_); }
void Physics::Unregister(Rigidbody* body) {
  if (Rigidbody* moved = Remove(S().bodies, body, body->registryIndex_)) moved->registryIndex_ = body->registryIndex_;
  body->registryIndex_ = SIZE_MAX;
}
void Physics::Register(Collider* collider) {
  if (collider->registryIndex_ != SIZE_MAX) return;
  Add(S().colliders, collider, collider->registryIndex_);
  S().quiet.push_back(0);
}
void Physics::Unregister(Collider* collider) {
  State& s = S();
  const size_t index = collider->registryIndex_;
  if (index == SIZE_MAX) return;
  if (Collider* moved = Remove(s.colliders, collider, collider->registryIndex_)) moved->registryIndex_ = index;
  if (index < s.quiet.size()) {
    s.quiet[index] = s.quiet.back();
    s.quiet.pop_back();
  }
  collider->registryIndex_ = SIZE_MAX;
}

void Physics::Install() { Engine::SetPhysicsStepHook(&Physics::Simulate); }

void Physics::ResetWorld() {
  State& s = S();
  const std::vector<Collider*> colliders = s.colliders;
  const std::vector<Rigidbody*> bodies = s.bodies;
  for (Collider* c : colliders) c->Detach();
  for (Rigidbody* b : bodies) Unregister(b);
  s.world = std::make_unique<PhysicsWorld>();
  ++s.epoch;
  for (Rigidbody* b : bodies) b->OnEnable();
  for (Collider* c : colliders) c->Attach();
}

void Physics::Simulate(float fixedDeltaTime) {
  State& s = S();
  if (!Finite(gravity)) {
    Log::Warning("Physics: gravity is not finite; keeping the last one");
    gravity = s.world->gravity();
  }
  s.world->SetGravity(gravity);
  // Following transforms runs no game code, so the lists hold still; copies
  // guard against a collider moving to another body during its own check.
  ++s.step;
  std::vector<Collider*> due;
  due.swap(s.due);
  due.clear();
  for (size_t i = 0; i < s.colliders.size(); ++i) {
    if (s.quiet[i] < kHotChecks || (i + s.step) % kColdStride == 0) due.push_back(s.colliders[i]);
  }
  Collider::ChainMemo memo;
  for (Collider* c : due) {
    if (c->registryIndex_ == SIZE_MAX) continue;
    const bool moved = c->PreStep(memo);
    if (c->registryIndex_ == SIZE_MAX) continue;
    uint32_t& q = s.quiet[c->registryIndex_];
    q = moved ? 0 : std::min(q + 1, kHotChecks);
  }
  due.clear();
  if (due.capacity() > s.due.capacity()) s.due.swap(due);
  for (Rigidbody* b : s.bodies) b->PreStep();
  s.world->Step(fixedDeltaTime);
  for (Rigidbody* b : s.bodies) b->PostStep();
  Deliver();
}

void Physics::Deliver() {
  PhysicsWorld& w = *S().world;
  if (w.Contacts().empty()) return;
  // A handler may step the world again; the inner call then works on a list of its own.
  std::vector<Delivery> items;
  items.swap(S().deliveries);
  items.clear();
  for (const ContactEvent& e : w.Contacts()) {
    auto* a = static_cast<Collider*>(w.ShapeUser(e.a));
    auto* b = static_cast<Collider*>(w.ShapeUser(e.b));
    if (!a || !b) continue;
    items.push_back({e, a, b, a->attachedRigidbody(), b->attachedRigidbody()});
  }
  for (const Delivery& it : items) {
    if (!it.a || !it.b) continue;
    if (it.e.trigger) {
      SendTo(it.a, it.bodyA, [&](GameObject& go) {
        if (Collider* other = it.b.get()) SendTriggerEnter(go, *other);
      });
      SendTo(it.b, it.bodyB, [&](GameObject& go) {
        if (Collider* other = it.a.get()) SendTriggerEnter(go, *other);
      });
      continue;
    }
    auto collisionFor = [&](const Ref<Collider>& self, const Ref<Collider>& other, const Ref<Rigidbody>& otherBody,
                            float sign) {
      Collision c;
      c.collider = other.get();
      c.gameObject = c.collider ? c.collider->gameObject() : nullptr;
      c.transform = c.gameObject ? c.gameObject->transform() : nullptr;
      c.rigidbody = otherBody.get();
      c.relativeVelocity = it.e.relativeVelocity * sign;
      c.contact = {it.e.point, it.e.normal * sign, it.e.separation, self.get(), other.get()};
      return c;
    };
    SendTo(it.a, it.bodyA, [&](GameObject& go) {
      if (!it.a || !it.b) return;
      SendCollisionEnter(go, collisionFor(it.a, it.b, it.bodyB, 1.0f));
    });
    SendTo(it.b, it.bodyB, [&](GameObject& go) {
      if (!it.a || !it.b) return;
      SendCollisionEnter(go, collisionFor(it.b, it.a, it.bodyA, -1.0f));
    });
  }
  items.clear();
  if (items.capacity() > S().deliveries.capacity()) S().deliveries.swap(items);
}

}  // namespace engine
