/*
 * Drives the lifecycle of objects and components, from registration through Awake, OnEnable, Start
 * and the update passes to OnDisable, OnDestroy and deletion. Reconcile compares a component's
 * flags with its object's state and makes the calls that are due; RefreshHierarchy and EndBuild
 * feed it. RequestDestroy just records a due time, and ApplyDestroys later passes what is due to
 * DestroyNow. Destroyed entries turn into null slots, which keeps the indices of a running pass
 * valid until Compact closes the gaps. Callbacks can destroy other objects, so lists walked across
 * them often hold Refs.
 */
#include "engine/scene/world.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scratch.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/task/task_scheduler.h"

namespace engine {
namespace {

struct State {
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  // The components that override a frame hook, in creation order: the
  // passes walk only these, not every segment collider and renderer.
  std::vector<Component*> ticking;
  // The dead counts tell Compact which lists have null slots, so it leaves the others alone.
  size_t deadObjects = 0;
  size_t deadComponents = 0;
  size_t deadTicking = 0;
  int iterating = 0;  // frame passes in progress; no compaction meanwhile
  int buildDepth = 0;
  std::vector<Ref<Component>> pendingLive;  // held by an open build
  std::vector<ObjectId> scheduled;          // Destroy requests not applied yet
  std::vector<ObjectId> applying, later;    // ApplyDestroys' working lists
};

State& state() {
  static State s;
  return s;
}

// A destroyAt_ equal to this means that no destroy has been requested, and any real due time is
// smaller.
constexpr double kNoDestroy = std::numeric_limits<double>::infinity();

// Game code runs inside these calls; an exception it throws is logged and the
// frame goes on, as the mobile engine does.
template <class Fn>
void Guarded(Component& c, const char* step, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), std::string(step) + " of " + c.typeName() + " on " + c.name());
  } catch (...) {
    Log::Exception("unknown exception", std::string(step) + " of " + c.typeName() + " on " + c.name());
  }
}

}  // namespace

const std::vector<GameObject*>& World::objects() { return state().objects; }
const std::vector<Component*>& World::components() { return state().components; }

void World::Register(GameObject& object) {
  State& s = state();
  // The stored index lets Unregister clear the slot without a search.
  object.worldIndex_ = s.objects.size();
  s.objects.push_back(&object);
}

void World::Register(Component& component) {
  if (component.isTransform_) return;
  State& s = state();
  component.worldIndex_ = s.components.size();
  s.components.push_back(&component);
  if (component.hooks_ != 0) {
    component.tickIndex_ = s.ticking.size();
    s.ticking.push_back(&component);
  }
}

void World::Unregister(GameObject& object) {
  State& s = state();
  // The slot must still hold this object, so a repeated call changes nothing and the dead count
  // stays right.
  if (object.worldIndex_ < s.objects.size() && s.objects[object.worldIndex_] == &object) {
    s.objects[object.worldIndex_] = nullptr;
    ++s.deadObjects;
  }
}

void World::Unregister(Component& component) {
  if (component.isTransform_) return;
  State& s = state();
  if (component.worldIndex_ < s.components.size() && s.components[component.worldIndex_] == &component) {
    s.components[component.worldIndex_] = nullptr;
    ++s.deadComponents;
  }
  if (component.tickIndex_ < s.ticking.size() && s.ticking[component.tickIndex_] == &component) {
    // Nulled and not erased, because a pass may be walking this list by index.
    s.ticking[component.tickIndex_] = nullptr;
    ++s.deadTicking;
  }
}

// Can be called again at any time: the flag for a step is set before its callback runs, so a
// nested call sees that step as done and does not repeat it.
void World::Reconcile(Component& c) {
  if (c.isTransform_ || c.destroying_ || !c.gameObject_) return;
  GameObject& go = *c.gameObject_;
  // Callbacks can free the component; `c` may be touched afterwards only while this Ref still
  // reads non-null.
  const Ref<Component> self(&c);
  if (!go.activeInHierarchy_ || go.destroying_) {
    // OnDisable answers an earlier OnEnable, but tasks are stopped even if the component was never
    // enabled. A component switched off through enabled_ alone takes the last branch below, which
    // leaves its tasks running.
    if (c.enableNotified_) {
      c.enableNotified_ = false;
      Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (self) TaskScheduler::StopAll(c.instanceId());
    return;
  }
  // An open build holds back Awake and OnEnable but not OnDisable. The queued_ flag keeps a
  // component from entering the list twice.
  if (state().buildDepth > 0 && (!c.awoken_ || (c.enabled_ && !c.enableNotified_))) {
    if (!c.queued_) {
      c.queued_ = true;
      state().pendingLive.push_back(self);
    }
    return;
  }
  // Does not look at enabled_, so a disabled component on an active object still gets its Awake,
  // and OnEnable waits until it is enabled.
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    // Awake may have deactivated or destroyed its own object.
    if (!self || c.destroying_ || !go.activeInHierarchy_ || go.destroying_) {
      // With awoken_ now set, this second call either returns at once for a dying component or
      // takes the inactive branch.
      if (self) Reconcile(c);
      return;
    }
  }
  if (c.enabled_ && !c.enableNotified_) {
    c.enableNotified_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!c.enabled_ && c.enableNotified_) {
    c.enableNotified_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::RefreshHierarchy(GameObject& object) {
  // Update the flags first, then notify: callbacks may change the hierarchy.
  Scratch<Ref<Component>> changed;
  Scratch<GameObject*> stack;
  stack->push_back(&object);
  while (!stack->empty()) {
    GameObject* g = stack->back();
    stack->pop_back();
    // Reads the parent's new flag, so parents must be visited before their children. The stack
    // ensures that.
    const bool parentActive = !g->parent_ || g->parent_->activeInHierarchy_;
    const bool now = g->activeSelf_ && parentActive;
    // A child whose flag is unchanged ends its branch, since nothing below it can differ. For
    // example, a child with activeSelf_ false stays inactive when its parent is switched on, and
    // its subtree is skipped. The starting object is walked regardless.
    if (now == g->activeInHierarchy_ && g != &object) continue;
    const bool was = g->activeInHierarchy_;
    g->activeInHierarchy_ = now;
    if (now != was) {
      for (const auto& c : g->components_) {
        if (!c->isTransform_) changed->emplace_back(c.get());
      }
    }
    // Pushed in reverse so that the first child is popped first and callbacks follow sibling
    // order.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack->push_back(*it);
  }
  for (const Ref<Component>& c : *changed) {
    // An earlier callback may have freed this one, in which case the Ref reads null.
    if (Component* p = c.get()) Reconcile(*p);
  }
}

void World::BeginBuild() { ++state().buildDepth; }

void World::EndBuild() {
  State& s = state();
  // An end without a matching begin is ignored, so the depth cannot go negative.
  if (s.buildDepth <= 0) return;
  if (--s.buildDepth > 0) return;
  // A nested build started by an Awake flushes only its own entries.
  Scratch<Ref<Component>> pending;
  pending->swap(s.pendingLive);
  for (const Ref<Component>& ref : *pending) {
    if (Component* c = ref.get()) {
      // Cleared before the call, so a later build can queue the component again. If its object was
      // deactivated during the build, Reconcile takes the inactive branch and Awake does not run.
      c->queued_ = false;
      Reconcile(*c);
    }
  }
}

void World::RequestDestroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->isTransform_) {
      Log::Error("Destroying the Transform component is not allowed; destroy the GameObject instead (" + c->name() +
                 ")");
      return;
    }
    if (c->destroying_) return;
  } else if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroying_) return;
  }
  // Negative, NaN and infinite delays all count as zero.
  const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0;
  const double due = static_cast<double>(Time::time) + delay;
  // The id is queued on the first request only; later ones can just bring the time forward. Due at
  // 15, then asked at time 11 with a delay of 1, it becomes due at 12; a later time is ignored.
  if (object->destroyAt_ == kNoDestroy) state().scheduled.push_back(object->instanceId());
  if (due < object->destroyAt_) object->destroyAt_ = due;
}

void World::ApplyDestroys() {
  State& s = state();
  // The three lists trade places each round, so a steady frame with delayed
  // destroys pending allocates nothing.
  std::vector<ObjectId>& list = s.applying;
  std::vector<ObjectId>& later = s.later;
  // OnDestroy may destroy more; apply those in this frame too, within reason.
  for (int round = 0; round < 16 && !s.scheduled.empty(); ++round) {
    list.clear();
    later.clear();
    // Emptying the schedule first means that requests made by callbacks go into a fresh list and
    // not into the one being walked.
    list.swap(s.scheduled);
    for (ObjectId id : list) {
      Object* o = ObjectRegistry::Get(id);
      // Something else may have destroyed the object since the request, for instance the teardown
      // of its parent.
      if (!o) continue;
      // The small margin keeps rounding in time plus delay from pushing a destroy back a frame.
      if (o->destroyAt_ <= static_cast<double>(Time::time) + 1e-6) {
        DestroyNow(o);
      } else {
        later.push_back(id);
      }
    }
    // Another round is worth it only if a callback asked for something already due; otherwise
    // delayed requests would be rechecked up to 16 times.
    bool more = false;
    for (ObjectId id : s.scheduled) {
      Object* o = ObjectRegistry::Get(id);
      if (o && o->destroyAt_ <= static_cast<double>(Time::time) + 1e-6) more = true;
    }
    // Not due yet first, then what the callbacks asked for.
    later.insert(later.end(), s.scheduled.begin(), s.scheduled.end());
    // Requests left after the last round stay scheduled for the next call.
    s.scheduled.swap(later);
    if (!more) break;
  }
  list.clear();
  later.clear();
}

// Marks a whole tree for destruction and runs OnDisable, then OnDestroy, on
// its components; callbacks may touch anything, so everything is re-checked.
void World::TearDown(const std::vector<GameObject*>& tree) {
  Scratch<Ref<Component>> comps;
  for (GameObject* g : tree) {
    for (const auto& c : g->components()) {
      if (c->isTransform_) continue;
      // The whole tree is marked before the first callback, so Reconcile will not wake or enable
      // any of these components from here on.
      c->destroying_ = true;
      comps->emplace_back(c.get());
    }
  }
  // Two separate loops: OnDisable has run across the tree before the first OnDestroy.
  for (const Ref<Component>& ref : *comps) {
    Component* c = ref.get();
    if (c && c->enableNotified_) {
      c->enableNotified_ = false;
      Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  for (const Ref<Component>& ref : *comps) {
    Component* c = ref.get();
    if (!c) continue;
    TaskScheduler::StopAll(c->instanceId());
    // A component that never had its Awake gets no OnDestroy either.
    if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
}

void World::DestroyNow(Object* object) {
  if (!object) return;
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->isTransform_ || c->destroying_ || !c->gameObject_) return;
    const Ref<Component> self(c);
    c->destroying_ = true;
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    TaskScheduler::StopAll(c->instanceId());
    if (self && c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    // A callback may have destroyed the owning object, and this component with it.
    if (!self) return;
    // Stops tasks that OnDestroy itself may have started.
    TaskScheduler::StopAll(c->instanceId());
    GameObject* go = c->gameObject_;
    std::unique_ptr<Component> owned;
    for (auto it = go->components_.begin(); it != go->components_.end(); ++it) {
      if (it->get() == c) {
        // Ownership moves out of the list first, so the component outlives the erase and
        // Unregister and is deleted on return.
        owned = std::move(*it);
        go->components_.erase(it);
        break;
      }
    }
    Unregister(*c);
    return;  // `owned` deletes the component
  }
  auto* root = dynamic_cast<GameObject*>(object);
  if (!root || root->destroying_) return;

  static uint32_t nextTeardown = 1;
  // Tells the objects of this teardown from those of another one that is still running further up
  // the stack.
  const uint32_t mark = nextTeardown++;
  Scratch<GameObject*> treeList;
  std::vector<GameObject*>& tree = *treeList;
  {
    Scratch<GameObject*> stack;
    stack->push_back(root);
    while (!stack->empty()) {
      GameObject* g = stack->back();
      stack->pop_back();
      if (g->destroying_) continue;  // already in another teardown up the stack
      g->destroying_ = true;
      g->teardown_ = mark;
      tree.push_back(g);
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack->push_back(*it);
    }
  }
  TearDown(tree);

  // Children added during the callbacks get a full teardown of their own;
  // children that belong to another teardown are only detached.
  for (GameObject* g : tree) {
    Scratch<GameObject*> kids;
    // Copied because both DestroyNow and SetParent change children_.
    kids->assign(g->children_.begin(), g->children_.end());
    for (GameObject* k : *kids) {
      if (k->teardown_ == mark) continue;
      if (!k->destroying_) {
        DestroyNow(k);
      } else {
        // The other teardown still lists this object and will delete it, so here it must only lose
        // its link to a parent about to be freed.
        k->transform()->SetParent(nullptr, false);
      }
    }
  }
  // Free leaves first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    // Removes the link from a surviving parent, which would otherwise keep a dangling pointer.
    g->DetachFromParent();
    for (const auto& c : g->components_) {
      // Catches tasks started by callbacks after the earlier stop.
      TaskScheduler::StopAll(c->instanceId());
      Unregister(*c);
    }
    Unregister(*g);
    delete g;
  }
}

void World::DestroyAll(bool includePersistent) {
  // Collected up front, since callbacks may add objects and so grow the list being walked. Roots
  // created during the teardown are not in it and survive.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* g : state().objects) {
    if (!g || g->parent_ || g->destroying_) continue;
    // Tested on roots alone: everything below a persistent root stays with it.
    if (!includePersistent && g->persistent_) continue;
    roots.emplace_back(g);
  }
  for (const Ref<GameObject>& r : roots) {
    if (GameObject* g = r.get()) DestroyNow(g);
  }
  Compact();
}

void World::RunStarts() {
  State& s = state();
  // Holds off Compact, so index i keeps its meaning while callbacks destroy things. The loop
  // indexes and uses no iterators because a callback may also grow the vector.
  ++s.iterating;
  // Components added by a Start wait for the next pass, as in a walk over
  // the list as it was when the pass began.
  const size_t count = s.ticking.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.ticking[i];
    if (!c || c->started_ || !c->enableNotified_ || c->destroying_) continue;
    // Set even without a Start hook, because the update passes skip components that are not
    // started. Set before the call, so a Start that throws is not retried.
    c->started_ = true;
    if (c->hooks_ & hooks::kStart) Guarded(*c, "Start", [&] { c->Start(); });
  }
  --s.iterating;
}

void World::RunUpdates() {
  State& s = state();
  ++s.iterating;
  const size_t count = s.ticking.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.ticking[i];
    // A component that went live after the last RunStarts is skipped until a later one marks it
    // started. Flags are read at its turn, so an earlier Update that disables it takes effect in
    // this same pass.
    if (!c || !(c->hooks_ & hooks::kUpdate) || !c->started_ || !c->enableNotified_ || c->destroying_) continue;
    Guarded(*c, "Update", [&] { c->Update(); });
  }
  --s.iterating;
}

void World::RunLateUpdates() {
  State& s = state();
  ++s.iterating;
  const size_t count = s.ticking.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.ticking[i];
    // The same conditions as in RunUpdates, with the hook bit for LateUpdate.
    if (!c || !(c->hooks_ & hooks::kLateUpdate) || !c->started_ || !c->enableNotified_ || c->destroying_) continue;
    Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  --s.iterating;
}

bool World::iterating() { return state().iterating > 0; }

void World::Compact() {
  State& s = state();
  // Moving entries now would make a running pass skip or repeat components. The dead counts
  // remain, so a later call does the work.
  if (s.iterating > 0) return;
  if (s.deadObjects > 0) {
    std::erase(s.objects, nullptr);
    // Unregister finds slots by these indices, so they must follow the move: after [A, null, B]
    // becomes [A, B], B's index goes from 2 to 1.
    for (size_t i = 0; i < s.objects.size(); ++i) s.objects[i]->worldIndex_ = i;
    s.deadObjects = 0;
  }
  if (s.deadComponents > 0) {
    std::erase(s.components, nullptr);
    for (size_t i = 0; i < s.components.size(); ++i) s.components[i]->worldIndex_ = i;
    s.deadComponents = 0;
  }
  if (s.deadTicking > 0) {
    std::erase(s.ticking, nullptr);
    // The ticking list has gaps of its own, hence a separate index from the one into components.
    for (size_t i = 0; i < s.ticking.size(); ++i) s.ticking[i]->tickIndex_ = i;
    s.deadTicking = 0;
  }
}

}  // namespace engine
