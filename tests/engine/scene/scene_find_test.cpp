/*
 * Checks how scene-wide searches by path, tag and component type, and lookups up and down one
 * hierarchy, treat inactive and dying objects. Each test builds a small tree, searches it, and
 * most then switch off or destroy part of it and search again. Results are compared by pointer, so
 * a match must be the very object or component that was created.
 */
#include <gtest/gtest.h>

#include "../scene_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Scene;

class FindTest : public EngineTest {};

struct Marker : engine::Component {};
struct Other : engine::Component {};

TEST_F(FindTest, FindSeesActiveObjectsOnly) {
  GameObject* a = GameObject::Create("ball");
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* ui = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", ui->transform());
  EXPECT_EQ(Scene::Find("ball"), a);
  EXPECT_EQ(Scene::Find("hidden"), nullptr);
  EXPECT_EQ(Scene::Find("Panel"), panel);
  EXPECT_EQ(Scene::Find("Canvas/Panel"), panel);
  EXPECT_EQ(Scene::Find("/Canvas/Panel"), panel);
  // A path is read from parent to child, so the reversed order finds nothing although both objects
  // exist and are active.
  EXPECT_EQ(Scene::Find("Panel/Canvas"), nullptr);
  EXPECT_EQ(Scene::Find(""), nullptr);
  // Panel's own flag stays on; it drops out of the search because its parent is now inactive.
  ui->SetActive(false);
  EXPECT_EQ(Scene::Find("Panel"), nullptr);
}

TEST_F(FindTest, TagsAndTypes) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  EXPECT_EQ(a->tag(), "Untagged");
  a->SetTag("Fail");
  c->SetTag("Fail");
  c->SetActive(false);
  EXPECT_EQ(Scene::FindWithTag("Fail"), a);
  // c carries the tag too, but it is inactive, so the list holds a alone.
  EXPECT_EQ(Scene::FindGameObjectsWithTag("Fail"), std::vector<GameObject*>{a});
  EXPECT_EQ(Scene::FindWithTag("Finish"), nullptr);

  auto* mb = b->AddComponent<Marker>();
  auto* mc = c->AddComponent<Marker>();
  EXPECT_EQ(Scene::FindObjectOfType<Marker>(), mb);
  // Passing true lets inactive objects in, which adds mc on the inactive c.
  EXPECT_EQ(Scene::FindObjectsOfType<Marker>(true), (std::vector<Marker*>{mb, mc}));
  EXPECT_EQ(Scene::FindObjectOfType<Other>(), nullptr);
}

TEST_F(FindTest, ComponentLookupsInTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  auto* onLeaf = leaf->AddComponent<Marker>();
  auto* onRoot = root->AddComponent<Other>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), onLeaf);
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), onRoot);
  EXPECT_EQ(onLeaf->GetComponent<engine::Transform>(), leaf->transform());
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onLeaf);
  // root, mid and leaf have one Transform each, which makes 3. Without true, the inactive mid
  // hides itself and leaf, which leaves 1.
  EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 3u);
  EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>().size(), 1u);
}

TEST_F(FindTest, ObjectsBeingTornDownAreNotFound) {
  struct Looker : engine::Component {
    GameObject** seen = nullptr;
    void OnDestroy() override { *seen = Scene::Find("dying"); }
  };
  // A non-null start value that is never dereferenced: only a Find that ran in OnDestroy and
  // returned null can turn it into nullptr.
  GameObject* seen = reinterpret_cast<GameObject*>(1);
  GameObject* go = GameObject::Create("dying");
  go->AddComponent<Looker>()->seen = &seen;
  engine::Object::DestroyImmediate(go);
  EXPECT_EQ(seen, nullptr);
}

}  // namespace
}  // namespace enginetest
