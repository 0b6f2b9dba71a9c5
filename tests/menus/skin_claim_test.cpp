// The skin page's claim button: skins whose level is reached show as ready,
// the claim names every skin it unlocks, and with nothing to claim the
// button is disabled and says when the next one comes.

#include <string>

#include "engine/scene/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menu_fixture.h"
#include "menus/menu_router.h"
#include "menus/skin_list.h"
#include "profile/profile.h"

namespace menus_test {
namespace {

constexpr const char* kClaim = "MenuPanels/secondFuncBox/ShopBox/card/skinList/checkSkin";

ringfall::menus::SkinCell* CellOf(int id) {
  auto* list = engine::Scene::Find("backgroundSkin")->GetComponent<ringfall::menus::SkinList>();
  for (ringfall::menus::SkinCell* cell : list->cells()) {
    if (cell->id == id) return cell;
  }
  return nullptr;
}

TEST_F(MenuSceneTest, ReachedLevelSkinsAreReadyAndTheClaimNamesEachOne) {
  engine::PlayerPrefs::SetInt("currentLevel", 13);  // past skins 1 (level 5) and 2 (level 12)
  Load();
  menu()->OpenSkinPage();
  Frames(2);
  ASSERT_NE(CellOf(1), nullptr);
  auto desc = [](int id) { return CellOf(id)->desc->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(desc(1), "Ready to claim!");
  EXPECT_EQ(desc(2), "Ready to claim!");
  EXPECT_NE(desc(3), "Ready to claim!");
  EXPECT_TRUE(Find(kClaim)->GetComponent<engine::Button>()->interactable());
  ASSERT_TRUE(Tap(kClaim));
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(1));
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(2));
  EXPECT_FALSE(ringfall::profile::Current().HasSkin(3));
  EXPECT_EQ(TextOf("MenuPanels/messagebox/card/messageTitle"), "New skin!");
  EXPECT_EQ(TextOf("MenuPanels/messagebox/card/messageText"), "Unlocked: Sun, Lime");
  menu()->panels.messageBox->Close();
  Frames(2);
  // Nothing left to claim until level 20.
  EXPECT_FALSE(Find(kClaim)->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(TextOf(kClaim), "Next skin at level 20");
  EXPECT_FALSE(Tap(kClaim) && ringfall::profile::Current().HasSkin(3));
}

}  // namespace
}  // namespace menus_test
