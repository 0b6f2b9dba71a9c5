/*
 * Checks the two ways of instantiating: building a fresh tree from a factory registered under a
 * name, and copying a live object together with its children. The tests look at names, poses,
 * fields and references in the result, and at whether and when its components woke. Segment serves
 * both ways with a plain field, a snapshot of it taken in Awake, and a reference that cloning has
 * to redirect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Templates;
using engine::Vector3;

class TemplateTest : public EngineTest {};

struct Segment : engine::Cloneable<Segment> {
  float span = 30.0f;
  // Stays at -1 until Awake runs, so a component that never woke can be told from one that woke
  // with the default span of 30.
  float spanInAwake = -1.0f;
  Ref<GameObject> decal;  // points inside its own tree
  void Awake() override { spanInAwake = span; }
  // For an object inside the copied tree the map gives its counterpart in the copy; for one
  // outside it gives the same object back. Without this step, the copy's decal would still point
  // into the original tree.
  void OnCloned(const engine::CloneMap& map) override { decal = map.Map(decal.get()); }
};

// Derives from Component directly and not from Cloneable, so a copied tree goes without it and an
// error is logged.
struct NotCopyable : engine::Component {};

void RegisterLayer() {
  Templates::Register("Layer", [](GameObject& root) {
    root.SetTag("Layer");
    for (int i = 0; i < 3; ++i) {
      GameObject* seg = GameObject::Create("seg" + std::to_string(i), root.transform());
      seg->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
      // The span is assigned after the component was added, which works because Awake waits until
      // the factory is done. Otherwise the snapshot would hold 30 and not 45.
      seg->AddComponent<Segment>()->span = 45.0f;
    }
  });
}

TEST_F(TemplateTest, InstantiateBuildsAFreshTreeEachTime) {
  RegisterLayer();
  EXPECT_TRUE(Templates::Has("Layer"));
  GameObject* parent = GameObject::Create("tower");
  parent->transform()->SetPosition({0, 10, 0});
  GameObject* a = Object::Instantiate("Layer", parent->transform());
  GameObject* b = Object::Instantiate("Layer", Vector3{0, -5, 0}, engine::Quaternion::identity());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Layer(Clone)");
  EXPECT_EQ(a->tag(), "Layer");
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  // The root has no offset of its own, so it sits at the tower's position. b is given a position
  // and no parent.
  EXPECT_EQ(a->transform()->position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(b->transform()->position(), (Vector3{0, -5, 0}));
  EXPECT_EQ(a->transform()->childCount(), 3);
  // Awake ran after the factory had set the field.
  EXPECT_EQ(a->GetComponentInChildren<Segment>()->spanInAwake, 45.0f);
}

TEST_F(TemplateTest, UnknownOrFailingTemplateLogsAndReturnsNull) {
  engine::LogCapture log;
  EXPECT_EQ(Object::Instantiate("Missing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Missing"), 1);
  Templates::Register("Broken", [](GameObject& root) {
    // Made before the throw, so that there is a partly built tree to remove. Afterwards the object
    // count must be 0, root included.
    GameObject::Create("half", root.transform())->AddComponent<Recorder>("H");
    throw std::runtime_error("factory failed");
  });
  EXPECT_EQ(Object::Instantiate("Broken"), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "factory failed"), 1);
  EXPECT_EQ(engine::Scene::objectCount(), 0);
  EXPECT_TRUE(Calls().empty());  // the half-built tree never woke
}

TEST_F(TemplateTest, CopyOfALiveTreeClonesComponentsAndRemapsReferences) {
  engine::LogCapture log;
  GameObject* original = GameObject::Create("layer");
  GameObject* seg = GameObject::Create("seg", original->transform());
  GameObject* decal = GameObject::Create("decal", seg->transform());
  GameObject* outside = GameObject::Create("outside");
  auto* s = seg->AddComponent<Segment>();
  // The original woke inside AddComponent, when span was still 30. A snapshot of 60 in the copy
  // thus shows that the copy ran its own Awake, and only after its fields were copied.
  s->span = 60.0f;
  s->decal = decal;
  auto* s2 = original->AddComponent<Segment>();
  s2->decal = outside;
  original->AddComponent<NotCopyable>();
  seg->transform()->SetLocalScale({2, 2, 2});

  GameObject* copy = Object::Instantiate(*original);
  EXPECT_EQ(copy->name(), "layer(Clone)");
  GameObject* copySeg = copy->transform()->Find("seg")->gameObject();
  auto* cs = copySeg->GetComponent<Segment>();
  ASSERT_NE(cs, nullptr);
  EXPECT_NE(cs, s);
  EXPECT_EQ(cs->span, 60.0f);
  EXPECT_EQ(cs->spanInAwake, 60.0f);
  EXPECT_EQ(cs->decal.get(), copySeg->transform()->Find("decal")->gameObject());  // moved to the copy
  EXPECT_EQ(copy->GetComponent<Segment>()->decal.get(), outside);                 // outside the tree: kept
  EXPECT_EQ(copySeg->transform()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, engine::LogTag{"engine.scene.component_not_copyable"}), 1);
}

TEST_F(TemplateTest, InactiveOriginalGivesAnInactiveCopyThatHasNotWoken) {
  GameObject* original = GameObject::Create("o");
  original->AddComponent<Recorder>("O");
  original->SetActive(false);
  Calls().clear();
  GameObject* copy = Object::Instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Calls().empty());
  // The copy has a life of its own: Awake fires here although the original had already woken.
  copy->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"O.Awake", "O.OnEnable"}));
}

TEST_F(TemplateTest, CopyIntoItsOwnSubtreeCopiesTheTreeAsItWas) {
  GameObject* original = GameObject::Create("o");
  GameObject* child = GameObject::Create("child", original->transform());
  // The new parent lies inside the tree being copied. If the copy were attached before the
  // children were gathered, it would become part of its own source. As it is, two objects and
  // their two copies make 4.
  GameObject* copy = Object::Instantiate(*original, child->transform());
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->childCount(), 0);
  EXPECT_EQ(engine::Scene::objectCount(), 4);
}

}  // namespace
}  // namespace enginetest
