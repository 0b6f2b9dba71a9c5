/*
 * Pins the order in which component callbacks fire while objects are created, activated, disabled,
 * built inside a scope and destroyed. Recorder and the small components defined here append
 * strings to the shared Calls() list, Frames(n) advances the engine, and most tests compare that
 * list with an exact sequence. A call that is missing, extra or out of order therefore fails the
 * comparison. Because the list is shared, it has to be cleared wherever earlier calls should not
 * count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Object;
using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

// Each case acts on a fresh scene and lists the calls it expects, in order.
TEST_F(LifecycleTest, OrderTable) {
  struct Case {
    const char* name;
    std::function<void()> act;
    Strings expected;
  };
  const std::vector<Case> cases = {
      {"added to an active object, then two frames",
       [] {
         GameObject::Create("a")->AddComponent<Recorder>("A");
         Frames(2);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}},
      {"inactive object wakes only when activated",
       [] {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>("A");
         Frames(1);
         // The marker splits the list in two. Nothing stands before it in the expected calls, so
         // neither AddComponent nor a whole frame woke the component while its object was
         // inactive.
         Calls().push_back("--");
         go->SetActive(true);
         Frames(1);
       },
       {"--", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"deactivate and reactivate: no second Awake or Start",
       [] {
         GameObject* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         Frames(1);
         go->SetActive(false);
         Frames(1);
         go->SetActive(true);
         Frames(1);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnEnable", "A.Update",
        "A.LateUpdate"}},
      {"disabled component: Awake only, Start when first enabled",
       [] {
         GameObject* go = GameObject::Create("a");
         // The object is switched off first because AddComponent on an active object runs Awake
         // and OnEnable at once, before SetEnabled(false) could have an effect. Activation then
         // gives only Awake, and the frame that follows adds nothing; OnEnable, Start and the
         // updates come after SetEnabled(true).
         go->SetActive(false);
         auto* r = go->AddComponent<Recorder>("A");
         r->SetEnabled(false);
         go->SetActive(true);
         Frames(1);
         r->SetEnabled(true);
         Frames(1);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"parent deactivation reaches children",
       [] {
         GameObject* parent = GameObject::Create("p");
         GameObject* child = GameObject::Create("c", parent->transform());
         child->AddComponent<Recorder>("C");
         parent->SetActive(false);
         // The child is already inactive through its parent, so clearing its own flag must not
         // fire a second OnDisable.
         child->SetActive(false);
         parent->SetActive(true);  // the child stays inactive by its own flag
         child->SetActive(true);
       },
       {"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}},
      {"deferred destroy: this frame completes, then OnDisable, OnDestroy",
       [] {
         GameObject* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         Frames(1);
         // Destroy only queues the object. The first of the two frames still updates it and tears
         // it down at its end; the second adds no calls.
         Object::Destroy(go);
         Calls().push_back("--");
         Frames(2);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "--", "A.Update", "A.LateUpdate", "A.OnDisable",
        "A.OnDestroy"}},
      {"a never-woken component gets no OnDestroy",
       [] {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>("A");
         Object::DestroyImmediate(go);
       },
       {}},
      {"build scope holds Awake until it closes, all Awakes before any Start",
       [] {
         {
           // The inner block ends before Frames(1), so the scope closes first. That is when A and
           // then B get Awake and OnEnable, in creation order, which is why "built A" comes before
           // A.Awake.
           engine::BuildScope build;
           GameObject::Create("a")->AddComponent<Recorder>("A");
           Calls().push_back("built A");
           GameObject::Create("b")->AddComponent<Recorder>("B");
         }
         Frames(1);
       },
       {"built A", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update", "B.Update",
        "A.LateUpdate", "B.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    // Cleared after the reset, so that whatever tearing down the previous case may record does not
    // leak into this one.
    Calls().clear();
    c.act();
    EXPECT_EQ(Calls(), c.expected);
  }
}

// Adds a Recorder to its object during its first Update.
class Spawner : public engine::Component {
 public:
  void Update() override {
    Calls().push_back("S.Update");
    if (!spawned) {
      // Set before the add, so later frames do not add another Recorder.
      spawned = true;
      gameObject()->AddComponent<Recorder>("Late");
    }
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject::Create("a")->AddComponent<Spawner>();
  Frames(2);
  // In frame 1 Awake and OnEnable run inside AddComponent, but Late gets no Start, Update or
  // LateUpdate. In frame 2 its Start comes before S.Update, and its own updates follow.
  EXPECT_EQ(Calls(), (Strings{"S.Update", "Late.Awake", "Late.OnEnable", "Late.Start", "S.Update", "Late.Update",
                              "Late.LateUpdate"}));
}

struct Configured : engine::Component {
  int speed = 1;
  // Keeps the speed that Awake saw. Without the build scope, Awake would run inside AddComponent
  // and store the default 1, not the 7 assigned on the next line.
  int seenInAwake = 0;
  void Awake() override { seenInAwake = speed; }
};

TEST_F(LifecycleTest, BuilderValuesAreSetBeforeAwake) {
  Configured* c = nullptr;
  {
    engine::BuildScope build;
    c = GameObject::Create("a")->AddComponent<Configured>();
    c->speed = 7;
  }
  EXPECT_EQ(c->seenInAwake, 7);
}

// Deactivates its own object from Awake; must not get OnEnable afterwards.
struct SelfDeactivating : engine::Component {
  void Awake() override {
    Calls().push_back("Awake");
    // The object was active when the wake-up began, so the engine has to look at the state again
    // between Awake and OnEnable.
    gameObject()->SetActive(false);
  }
  void OnEnable() override { Calls().push_back("OnEnable"); }
};

TEST_F(LifecycleTest, AwakeThatDeactivatesSkipsOnEnable) {
  GameObject::Create("a")->AddComponent<SelfDeactivating>();
  EXPECT_EQ(Calls(), Strings{"Awake"});
}

struct Thrower : engine::Component {
  void Update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  engine::LogCapture log;
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Recorder>("G");
  Frames(2);
  // Two frames give two logged exceptions: a component that throws is not switched off and is
  // called again in the next frame. The good one, created after it, still gets both of its
  // updates.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "boom in update"), 2);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "G.Update"), 2);
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedButKeepsItsObjectAlive) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("A");
  Frames(1);
  r->SetEnabled(false);
  // Cleared after SetEnabled(false), because disabling records an OnDisable that is not the
  // subject here.
  Calls().clear();
  Frames(2);
  EXPECT_EQ(Calls(), Strings{});
  EXPECT_FALSE(r->isActiveAndEnabled());
  EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace
}  // namespace enginetest
