/*
 * Checks when objects die and what code may do while they are dying. A normal destroy request
 * waits for the end of a frame, or for its delay, while the immediate form acts at once;
 * references must turn null in both cases. Test components record or interfere from OnDestroy, and
 * the tests then compare the call list and the number of objects left.
 */
#include <gtest/gtest.h>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Time;

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DeferredToTheEndOfTheFrameAndRefsGoNull) {
  GameObject* go = GameObject::Create("a");
  GameObject* child = GameObject::Create("child", go->transform());
  auto* rec = child->AddComponent<Recorder>("C");
  Ref<GameObject> ref(go);
  Ref<GameObject> childRef(child);
  Ref<Recorder> compRef(rec);
  // Only the parent is named; the child and its component must go with it.
  Object::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(compRef.get(), nullptr);
  EXPECT_EQ(Calls().back(), "C.OnDestroy");
  EXPECT_EQ(engine::Scene::objectCount(), 0);
}

TEST_F(DestroyTest, DelayedOnScaledTimeAndEarlierRequestWins) {
  struct Case {
    const char* name;
    float first, second;  // delays of two requests; < 0: no second request
    float timeScale;
    // A delay of 1 s runs out in the fourth frame, so the object is seen alive after three. The
    // paused case reaches the loop's limit of 8.
    int framesAlive;  // frames of 0.25 s after which the object is still there
  } cases[] = {
      {"one second", 1.0f, -1.0f, 1.0f, 3},
      {"twice: same delay", 1.0f, 1.0f, 1.0f, 3},
      {"twice: a later request does not postpone", 0.5f, 2.0f, 1.0f, 1},
      {"twice: an earlier request shortens", 2.0f, 0.0f, 1.0f, 0},
      {"paused clock holds it", 0.5f, -1.0f, 0.0f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    Time::timeScale = c.timeScale;
    Ref<GameObject> ref(GameObject::Create("a"));
    Object::Destroy(ref.get(), c.first);
    if (c.second >= 0) Object::Destroy(ref.get(), c.second);
    int alive = 0;
    for (int i = 0; i < 8 && ref; ++i) {
      Frames(1);
      if (ref) ++alive;
    }
    EXPECT_EQ(alive, c.framesAlive);
  }
}

TEST_F(DestroyTest, ComponentDestroyLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>("A");
  Ref<Recorder> ref(rec);
  Object::Destroy(rec);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine::Scene::Find("a"), go);
}

TEST_F(DestroyTest, TransformCannotBeDestroyed) {
  engine::LogCapture log;
  GameObject* go = GameObject::Create("a");
  Object::Destroy(go->transform());
  Frames(1);
  EXPECT_EQ(engine::Scene::Find("a"), go);
  // The request is refused with a single error, and the object keeps its transform.
  EXPECT_EQ(log.Count(engine::LogType::Error, "Transform"), 1);
}

// Destroys another object (and itself again) from OnDestroy.
struct Chain : engine::Component {
  GameObject* next = nullptr;
  void OnDestroy() override {
    Calls().push_back(name() + ".OnDestroy");
    // Asked for while the end-of-frame teardown is already running, so the teardown must pick up
    // requests that arrive late.
    if (next) Object::Destroy(next);
    Object::Destroy(gameObject());
    // Both repeated requests must do nothing: the test expects each object's callback exactly
    // once.
    Object::DestroyImmediate(gameObject());
  }
};

TEST_F(DestroyTest, DestroyFromOnDestroyAppliesInTheSameFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  b->AddComponent<Chain>();
  Object::Destroy(a);
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy"}));
  EXPECT_EQ(engine::Scene::objectCount(), 0);
}

// Destroys its parent from inside its own OnDestroy while the parent's
// teardown is running, and adds a child to the dying parent.
struct Meddler : engine::Component {
  void OnDestroy() override {
    GameObject* parent = transform()->parent()->gameObject();
    // Enters the parent's teardown a second time from within; the inner call must not free what
    // the outer one is still using.
    Object::DestroyImmediate(parent);
    // Added after the teardown began, so a list of children taken beforehand would miss it.
    GameObject::Create("late child", parent->transform())->AddComponent<Recorder>("L");
  }
};

TEST_F(DestroyTest, CallbacksThatMeddleWithATeardownDoNotCrash) {
  GameObject* parent = GameObject::Create("p");
  GameObject::Create("c", parent->transform())->AddComponent<Meddler>();
  Object::DestroyImmediate(parent);
  EXPECT_EQ(engine::Scene::objectCount(), 0);
  // Zero here means the late child was cleaned up too, not just detached.
  EXPECT_EQ(engine::ObjectRegistry::LiveCount(), 0);
}

TEST_F(DestroyTest, StaleRefAfterSlotReuseStaysNull) {
  Ref<GameObject> old(GameObject::Create("old"));
  Object::DestroyImmediate(old.get());
  GameObject* fresh = GameObject::Create("fresh");  // likely reuses the slot
  // If the slot was reused, it now holds a live object, so the old reference must detect that the
  // occupant has changed.
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

}  // namespace
}  // namespace enginetest
