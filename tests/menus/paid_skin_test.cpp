// A paid skin is bought through the simulated store: its panel offers the
// purchase, a confirmation names the skin and the price, a purchase grants
// it for good and a refused one says so and grants nothing.

#include "engine/scene/scene.h"
#include "engine/storage/player_prefs.h"
#include "menu_fixture.h"
#include "menus/key_actions.h"
#include "menus/menu_router.h"
#include "menus/simulated_store.h"
#include "menus/tip_bubble.h"
#include "profile/profile.h"

namespace menus_test {
namespace {

constexpr int kPaidSkin = 12;  // 0.99 in the skin table

TEST_F(MenuSceneTest, APaidSkinIsBoughtThroughTheStoreOrRefusedWithAReason) {
  struct Case {
    bool refuses;
    bool owned;
    const char* tip;
  } cases[] = {{false, true, "Purchased!"},
               {true, false, "The store did not complete the purchase. Nothing was charged."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuses);
    TearDown();
    SetUp();
    ringfall::menus::SimulatedStore::refuses = c.refuses;
    Load();
    menu()->panels.skinProgress->Open(kPaidSkin, 0, 0, "");
    Frames(2);
    EXPECT_FALSE(Visible("MenuPanels/skinBox/card/ok"));
    EXPECT_EQ(TextOf("MenuPanels/skinBox/card/buy"), "Buy for $0.99");
    ASSERT_TRUE(Tap("MenuPanels/skinBox/card/buy"));
    // The confirmation: the skin's name, the price, the simulated store.
    ASSERT_TRUE(Visible("MenuPanels/messagebox"));
    EXPECT_EQ(TextOf("MenuPanels/messagebox/card/messageTitle"), "Buy for $0.99");
    EXPECT_NE(TextOf("MenuPanels/messagebox/card/messageText").find("Buy the skin "), std::string::npos);
    EXPECT_FALSE(ringfall::profile::Current().HasSkin(kPaidSkin)) << "nothing before the confirmation";
    ASSERT_TRUE(ringfall::menus::PressConfirmKey());
    Frames(2);
    EXPECT_EQ(ringfall::profile::Current().HasSkin(kPaidSkin), c.owned);
    const std::string stored = engine::PlayerPrefs::GetString("strSkin");
    EXPECT_EQ(stored.size() > kPaidSkin && stored[kPaidSkin] == '1', c.owned) << "kept in the store: " << stored;
    const std::string tip = engine::Scene::Find("BubbleManager")->GetComponent<ringfall::menus::TipBubble>()->text();
    EXPECT_EQ(tip.rfind(c.tip, 0), 0u) << tip;
  }
  ringfall::menus::SimulatedStore::refuses = false;
}

TEST_F(MenuSceneTest, ASkinWithoutPriceKeepsItsOkButton) {
  Load();
  menu()->panels.skinProgress->Open(3, 2, 20, "");
  Frames(2);
  EXPECT_TRUE(Visible("MenuPanels/skinBox/card/ok"));
  EXPECT_FALSE(Visible("MenuPanels/skinBox/card/buy"));
}

}  // namespace
}  // namespace menus_test
