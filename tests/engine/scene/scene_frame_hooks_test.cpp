// The frame passes visit only components whose type has a Start, Update or
// LateUpdate of its own; every way a component can come about must still be
// seen as having one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using enginetest::Calls;

void Note(const Component& c, const char* what) { Calls().push_back(c.name() + "." + what); }

class UpdateOnly : public engine::Cloneable<UpdateOnly> {
 public:
  void Update() override { Note(*this, "Update"); }
};

class LateOnly : public Component {
 public:
  void LateUpdate() override { Note(*this, "LateUpdate"); }
};

class StartOnly : public Component {
 public:
  void Start() override { Note(*this, "Start"); }
};

// The override is in a base between the component and Component.
class Ticking : public Component {
 protected:
  void Update() override { Note(*this, "Update"); }
};
class Inherited final : public Ticking {};

// Hidden behind a private override: the type still has its own Update.
class PrivateUpdate : public Component {
 private:
  void Update() override { Note(*this, "Update"); }
};

class Quiet : public engine::Cloneable<Quiet> {
 public:
  void OnEnable() override { Note(*this, "OnEnable"); }
};

TEST(FrameHooks, KnowsWhichHooksATypeHas) {
  using engine::hooks::Of;
  namespace h = engine::hooks;
  EXPECT_EQ(Of<Quiet>(), 0);
  EXPECT_EQ(Of<UpdateOnly>(), h::kUpdate);
  EXPECT_EQ(Of<LateOnly>(), h::kLateUpdate);
  EXPECT_EQ(Of<StartOnly>(), h::kStart);
  EXPECT_NE(Of<Inherited>() & h::kUpdate, 0);
  EXPECT_NE(Of<PrivateUpdate>() & h::kUpdate, 0);
}

class FrameHooksTest : public enginetest::EngineTest {};

TEST_F(FrameHooksTest, EveryWayOfMakingAComponentKeepsItsHooks) {
  struct Case {
    std::string name;
    std::function<void(GameObject&)> add;
    std::vector<std::string> frame;  // the calls of the second frame
  };
  const std::vector<Case> cases = {
      {"direct", [](GameObject& g) { g.AddComponent<UpdateOnly>(); }, {"direct.Update"}},
      {"late", [](GameObject& g) { g.AddComponent<LateOnly>(); }, {"late.LateUpdate"}},
      {"inherited", [](GameObject& g) { g.AddComponent<Inherited>(); }, {"inherited.Update"}},
      {"private", [](GameObject& g) { g.AddComponent<PrivateUpdate>(); }, {"private.Update"}},
      {"factory", [](GameObject& g) { g.AddComponent(std::make_unique<UpdateOnly>()); }, {"factory.Update"}},
      {"quiet", [](GameObject& g) { g.AddComponent<Quiet>(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    GameObject* g = GameObject::Create(c.name);
    c.add(*g);
    Frames(1);
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Calls(), c.frame);
  }
}

TEST_F(FrameHooksTest, CopiesKeepTheirHooksAndStartOnlyTypesStart) {
  GameObject* original = GameObject::Create("a");
  original->AddComponent<UpdateOnly>();
  original->AddComponent<Quiet>();
  GameObject::Create("s")->AddComponent<StartOnly>();
  Calls().clear();
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"s.Start", "a.Update"}));
  GameObject* copy = engine::Object::Instantiate(*original);
  copy->SetName("b");
  Calls().clear();
  Frames(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(FrameHooksTest, PassesFollowCreationOrderAcrossQuietComponents) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    GameObject* g = GameObject::Create("o" + std::to_string(i));
    for (int k = 0; k < 50; ++k) g->AddComponent<Quiet>();
    if (i % 2 == 0) g->AddComponent<UpdateOnly>();
    if (i % 3 == 0) g->AddComponent<LateOnly>();
    objects.push_back(g);
  }
  Frames(1);
  // Quiet ones go, others are destroyed, a new one comes: the rest keep their order.
  for (int k = 0; k < 50; ++k) engine::Object::Destroy(objects[1]->GetComponent<Quiet>());
  engine::Object::Destroy(objects[2]);
  GameObject::Create("o6")->AddComponent<UpdateOnly>();
  Frames(1);
  Calls().clear();
  Frames(1);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"o0.Update", "o4.Update", "o6.Update", "o0.LateUpdate", "o3.LateUpdate"}));
}

}  // namespace
