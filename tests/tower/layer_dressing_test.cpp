// Layer dressing on the built tower: which decorations and theme segments
// stay, by level type and theme, on generated layers and on the home
// screen's first layer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/resources.h"
#include "tower/layer_library.h"
#include "tower_fixture.h"

namespace towertest {
namespace {

using Tags = std::multiset<std::string>;

// One pattern carrying every segment kind and every decoration.
const char* kEverything =
    "segment,Untagged,0,90\n"
    "segment,Fail,100,40\n"
    "segment,chenshi,200,60\n"
    "decoration,wall,10\ndecoration,window,20\ndecoration,fence,30\ndecoration,warning labels,40\n"
    "decoration,candy,50\ndecoration,miner lamp,60\ndecoration,zhizhu,70\ndecoration,dragonfruit,80\n"
    "decoration,Fail_0,120\n";

class LayerDressingTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    std::string manifest = "pool,pattern\n";
    for (const char* pool : {"begin", "easy", "mid", "hard", "harder", "hell"}) {
      manifest += std::string(pool) + ",Layers/test/everything\n";
    }
    engine::Resources::Override("Layers/pools", manifest);
    engine::Resources::Override("Layers/test/everything", std::string(kEverything));
    ringfall::tower::LayerLibrary::Reload();
  }
  void TearDown() override {
    engine::Resources::ClearOverrides();
    ringfall::tower::LayerLibrary::Reload();
    TowerTest::TearDown();
  }
  // Tags of the children that remain (active, not being destroyed).
  static Tags Remaining(const engine::GameObject& layer, bool activeOnly = true) {
    Tags tags;
    engine::Transform* t = layer.transform();
    for (int i = 0; i < t->childCount(); ++i) {
      const engine::GameObject* c = t->GetChild(i)->gameObject();
      if (c->isDestroying() || (activeOnly && !c->activeSelf())) continue;
      if (c->CompareTag("Boost") || c->CompareTag("pumpin") || c->CompareTag("Flash")) continue;
      tags.insert(c->tag());
    }
    return tags;
  }
};

TEST_F(LayerDressingTest, GeneratedLayersByLevelTypeAndTheme) {
  // The theme is (level + 1) mod 15; the row's type is the level type.
  const struct {
    int level;
    int type;
    Tags kept;
  } cases[] = {
      {14, 0, {"Untagged", "Fail"}},                                                         // theme 0
      {9, 1, {"Untagged", "Fail", "chenshi"}},                                               // theme 10, space
      {14, 2, {"Untagged", "Fail", "fence", "warning labels", "miner lamp"}},                // dig level
      {4, 2, {"Untagged", "Fail"}},                                                          // dig, theme 5: fruit
      {5, 2, {"Untagged", "Fail", "fence", "warning labels", "miner lamp", "dragonfruit"}},  // theme 6
      {7, 0, {"Untagged", "Fail", "Fail_0"}},                                                // theme 8, city
      {7,
       3,
       {"Untagged", "Fail", "chenshi", "wall", "window", "fence", "warning labels", "candy", "miner lamp", "zhizhu",
        "dragonfruit", "Fail_0"}},  // another type: the layer filter does nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " type " + std::to_string(c.type));
    const std::string row = std::to_string(c.type) + ",0,,3,0,0,0,0,0,0,0,0,0,0#0#0";
    SetTable("GradeSet", LevelTable(row));
    Play(c.level);
    for (engine::GameObject* layer : Generated()) EXPECT_EQ(Remaining(*layer), c.kept);
  }
}

TEST_F(LayerDressingTest, FirstLayerOnTheHomeScreen) {
  // The shipped first layer: plates and the eight decorations.
  engine::Resources::ClearOverrides();
  ringfall::tower::LayerLibrary::Reload();
  const struct {
    int level;
    Tags visible;
  } cases[] = {
      // Theme 0 (default): only the theme filter; candy and zhizhu are hidden by the level look.
      {14, {"Untagged", "Untagged", "Untagged", "Untagged", "wall", "window", "fence", "warning labels", "miner lamp"}},
      // Theme 3 (cake): the seven level decorations are hidden as well.
      {2, {"Untagged", "Untagged", "Untagged", "Untagged"}},
      // Theme 6 (dragonfruit): the fruit stays; other themes types leave the rest to the theme filter.
      {5,
       {"Untagged", "Untagged", "Untagged", "Untagged", "wall", "window", "fence", "warning labels", "miner lamp",
        "dragonfruit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Home(c.level);
    EXPECT_EQ(Remaining(*base_->firstPlatform), c.visible);
    // Hidden, not destroyed: the decorations come back for the next look.
    for (const char* tag : {"candy", "zhizhu"}) {
      bool present = false;
      engine::Transform* t = base_->firstPlatform->transform();
      for (int i = 0; i < t->childCount(); ++i) {
        const engine::GameObject* child = t->GetChild(i)->gameObject();
        present = present || (child->CompareTag(tag) && !child->isDestroying());
      }
      EXPECT_TRUE(present) << tag;
    }
  }
}

}  // namespace
}  // namespace towertest
