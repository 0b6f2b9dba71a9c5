// The menu in a game scene, driven by taps: the home screen, the shop and
// its bundles, skins on the ball across a level reload, stamina over the
// clock, the daily reward, revives, hell stages.

#include <string>

#include "ball/skins_list_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu_fixture.h"
#include "menus/gift_shop.h"
#include "menus/hell_stage_list.h"
#include "menus/menu_router.h"
#include "menus/skin_list.h"
#include "menus/skin_looks.h"
#include "menus/stamina_top_up.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

using engine::PlayerPrefs;

constexpr const char* kHome = "MenuCanvas/mainScence";

TEST_F(MenuSceneTest, HomeScreenShowsTheProfile) {
  Load();
  ASSERT_TRUE(Visible(kHome));
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/startGameLevel"), "Level 1");
  // First start ever: the daily reward gave 10 stamina and 3 revive money.
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/stamina/count"), "10");
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/revive/count"), "3");
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/tili/spiritRemainTime"), "05:00");
  EXPECT_FALSE(Visible("MenuCanvas/gameScence"));
}

TEST_F(MenuSceneTest, AWonLevelLeadsToTheNextOne) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Event; }, 900));
  ASSERT_TRUE(RunUntil([] { return Visible("BallCanvas/finishMenu/nextStageBTN"); }, 120));
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1);
  ASSERT_TRUE(Tap("BallCanvas/finishMenu/nextStageBTN"));
  ASSERT_TRUE(RunUntil(
      [this] { return builds == 2 && BallController::roundState.state == BallController::PlayState::Playing; }, 120));
  EXPECT_FALSE(Visible(kHome));  // straight into level 2
  EXPECT_TRUE(Visible("MenuCanvas/gameScence/InfoBox"));
  EXPECT_EQ(menu()->panels.home->level->GetComponent<engine::Text>()->text(), "Level 2");
}

TEST_F(MenuSceneTest, BuyingABundleInTheShop) {
  Load();
  ringfall::profile::Current().Set("coin", 120);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  ASSERT_TRUE(Visible("MenuPanels/secondFuncBox/ShopBox"));
  EXPECT_FALSE(Visible(kHome));
  ringfall::menus::GiftCell* pack = GiftCellOf(1);  // 5 stamina for 100 coins
  ASSERT_NE(pack, nullptr);
  const int stamina = ringfall::profile::Current().stamina;
  ASSERT_TRUE(Tap(pack->gameObject()));
  EXPECT_EQ(ringfall::profile::Current().coins, 20);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSpirit"), stamina + 5);
  EXPECT_EQ(ringfall::profile::Current().shopPurchases[1], 1);
  // Not enough coins for a second one: nothing changes.
  pack = GiftCellOf(1);
  ASSERT_TRUE(Tap(pack->gameObject()));
  EXPECT_EQ(ringfall::profile::Current().coins, 20);
  EXPECT_EQ(ringfall::profile::Current().stamina, stamina + 5);
  ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ShopBox/card/close"));
  EXPECT_TRUE(Visible(kHome));
}

TEST_F(MenuSceneTest, ALimitedBundleStaysSoldOutAfterARestart) {
  Load();
  ringfall::profile::Current().Set("crown", 100);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  ringfall::menus::GiftCell* skin = GiftCellOf(11);  // skin 10 for 30 crowns, once
  ASSERT_NE(skin, nullptr);
  ScrollIntoView(skin->gameObject());
  ASSERT_TRUE(Tap(skin->gameObject()));
  EXPECT_EQ(ringfall::profile::Current().crowns, 70);
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(10));
  EXPECT_EQ(ringfall::profile::Current().skin, 10);
  EXPECT_EQ(GiftCellOf(11), nullptr);
  // A restart of the game: the profile is read again from the store.
  ringfall::profile::Current().RestoreDefaults();
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  EXPECT_NE(GiftCellOf(1), nullptr);
  EXPECT_EQ(GiftCellOf(11), nullptr);
  EXPECT_EQ(ringfall::profile::Current().crowns, 70);
}

TEST_F(MenuSceneTest, AChosenSkinIsOnTheBallAfterALevelReload) {
  PlayerPrefs::SetString("strSkin", "10100000000000000000");
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/skinsButton"));
  ASSERT_TRUE(Visible("MenuPanels/secondFuncBox/ShopBox/card/skinList"));
  ringfall::menus::SkinCell* locked = SkinCellOf(1);
  ASSERT_NE(locked, nullptr);
  ASSERT_TRUE(Tap(locked->gameObject()));  // not owned: the progress panel
  EXPECT_TRUE(Visible("MenuPanels/skinBox"));
  EXPECT_EQ(TextOf("MenuPanels/skinBox/card/SKINSSHOWTBAR/SKINSSHOWTRATEEXT"), "0/5");
  ASSERT_TRUE(Tap("MenuPanels/skinBox/card/ok"));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Waiting);
  EXPECT_TRUE(Visible("MenuPanels/secondFuncBox/ShopBox/card/skinList"));  // back on the list
  EXPECT_FALSE(Visible(kHome));

  ringfall::menus::SkinCell* owned = SkinCellOf(2);
  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(Tap(owned->gameObject()));
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 2);
  auto* models = engine::Scene::Find("SkinsList")->GetComponent<SkinsListInfo>();
  ASSERT_EQ(models->Skins.size(), 20u);
  EXPECT_TRUE(models->Skins[2]->activeSelf());
  EXPECT_FALSE(models->Skins[0]->activeSelf());
  ASSERT_NE(SkinCellOf(2), nullptr);
  EXPECT_TRUE(SkinCellOf(2)->choose->activeSelf());

  // The next level reloads the scene: the ball wears skin 2, drawn in its colour.
  engine::SceneManager::LoadScene("MenuTest");
  Frames(2);
  models = engine::Scene::Find("SkinsList")->GetComponent<SkinsListInfo>();
  ASSERT_TRUE(models->Skins[2]);
  EXPECT_TRUE(models->Skins[2]->activeInHierarchy());
  EXPECT_FALSE(models->Skins[0]->activeSelf());
  auto* renderer = models->Skins[2]->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->color, ringfall::menus::SkinLookOf(2).base);
  EXPECT_EQ(ringfall::profile::Current().skin, 2);
}

TEST_F(MenuSceneTest, TryingALockedSkinShowsItWithoutEquipping) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/skinsButton"));
  ringfall::menus::SkinCell* locked = SkinCellOf(5);
  ASSERT_NE(locked, nullptr);
  ScrollIntoView(locked->gameObject());
  ASSERT_TRUE(Tap(locked->gameObject()));
  ASSERT_TRUE(Tap("MenuPanels/skinBox/card/try"));
  auto* models = engine::Scene::Find("SkinsList")->GetComponent<SkinsListInfo>();
  EXPECT_TRUE(models->Skins[5]->activeSelf());
  EXPECT_EQ(ringfall::profile::Current().skin, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("testedSkinStat"), 1);
  EXPECT_TRUE(Visible("MenuPanels/skinChanceBox"));
}

TEST_F(MenuSceneTest, StaminaIsSpentByARestartAndRegainedOverTheClock) {
  Load();
  ASSERT_EQ(ringfall::profile::Current().stamina, 10);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 120));
  // Back home from the pause menu: the restart spends one unit.
  ASSERT_TRUE(Tap("MenuCanvas/gameScence/pauseButton"));
  ASSERT_TRUE(Tap("MenuPanels/pauseMask/card/home"));
  ASSERT_TRUE(RunUntil([this] { return builds == 2 && Visible(kHome); }, 120));
  EXPECT_EQ(ringfall::profile::Current().stamina, 9);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSpirit"), 9);
  // 301 s later (the clock keeps the stored start): one unit back.
  Frames(1, 290.0);
  EXPECT_EQ(ringfall::profile::Current().stamina, 9);
  Frames(1, 12.0);
  EXPECT_EQ(ringfall::profile::Current().stamina, 10);
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/stamina/count"), "10");
  // An hour away: whole intervals are granted, up to the cap of 30.
  clock.Advance(3 * 3600.0);
  Frames(2);
  EXPECT_EQ(ringfall::profile::Current().stamina, 30);
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/tili/spiritRemainTime"), "MAX");
  EXPECT_EQ(PlayerPrefs::GetString("LastSpiritAddTime"), "null");
}

TEST_F(MenuSceneTest, StaminaClockSurvivesABackwardClockAndABadStoredTime) {
  Load();
  clock.Advance(-3600.0);  // the device clock moved back an hour
  Frames(5);
  EXPECT_EQ(ringfall::profile::Current().stamina, 10);
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/tili/spiritRemainTime"), "05:00");
  PlayerPrefs::SetString("LastSpiritAddTime", "14/03/2026 10:20");
  Frames(1);
  EXPECT_NE(PlayerPrefs::GetString("LastSpiritAddTime"), "14/03/2026 10:20");
  EXPECT_EQ(ringfall::profile::Current().stamina, 10);
}

TEST_F(MenuSceneTest, DailyRewardOncePerDayAndTheSevenDayPanel) {
  // Stamina at the cap keeps the stamina clock out of the sums.
  auto atCap = [] {
    PlayerPrefs::SetInt("currentSpirit", 30);
    PlayerPrefs::SetString("LastSpiritAddTime", "null");
    ringfall::profile::Current().RestoreDefaults();
  };
  atCap();
  Load();  // day 1
  EXPECT_EQ(ringfall::profile::Current().rewardDays, 1);
  EXPECT_EQ(ringfall::profile::Current().stamina, 40);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/dailyButton"));
  EXPECT_TRUE(Visible("MenuPanels/7day/card/1/cell/nice"));
  EXPECT_FALSE(Visible("MenuPanels/7day/card/1/cell/mengban"));
  EXPECT_TRUE(Visible("MenuPanels/7day/card/2/cell/mengban"));
  EXPECT_EQ(TextOf("MenuPanels/7day/card/1/cell/count"), "x3");
  ASSERT_TRUE(Tap("MenuPanels/7day/card/close"));
  EXPECT_FALSE(Visible("MenuPanels/7day"));

  clock.Advance(3600.0);  // same day
  atCap();
  Load();
  EXPECT_EQ(ringfall::profile::Current().rewardDays, 1);
  EXPECT_EQ(ringfall::profile::Current().stamina, 30);

  clock.SetLocal({2026, 3, 15, 0, 5, 0});  // day 2, just after midnight
  atCap();
  Load();
  EXPECT_EQ(ringfall::profile::Current().rewardDays, 2);
  EXPECT_EQ(ringfall::profile::Current().stamina, 40);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 3);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/dailyButton"));
  EXPECT_TRUE(Visible("MenuPanels/7day/card/1/cell/picHasGot"));
  EXPECT_TRUE(Visible("MenuPanels/7day/card/2/cell/nice"));

  clock.SetLocal({2026, 3, 23, 9, 0, 0});  // a week skipped: the next day of the cycle
  atCap();
  Load();
  EXPECT_EQ(ringfall::profile::Current().rewardDays, 3);
  EXPECT_EQ(ringfall::profile::Current().stamina, 40);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/dailyButton"));
  EXPECT_TRUE(Visible("MenuPanels/7day/card/3/cell/nice"));
}

class ReviveTest : public MenuSceneTest {
 protected:
  void DieOnLayerTwo() {
    // The revive shield smashes the layer the ball lands on next, so a
    // second deadly layer gives a second death.
    layers = {LayerKind::Gap, LayerKind::Gap, LayerKind::Deadly, LayerKind::Deadly, LayerKind::Gap};
    Load();
    ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
    ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Dead; }, 900));
    Frames(1);
  }
};

TEST_F(ReviveTest, ReviveWithEnoughReviveMoney) {
  DieOnLayerTwo();
  ASSERT_TRUE(Visible("MenuCanvas/reviveBox"));
  EXPECT_EQ(TextOf("MenuCanvas/reviveBox/reviveByMoney/cost"), "x1");
  ASSERT_EQ(ringfall::profile::Current().reviveMoney, 3);
  EXPECT_FALSE(Visible("MenuCanvas/reviveBox/reviveByMoney/reason")) << "affordable: the offer itself";
  ASSERT_TRUE(Tap("MenuCanvas/reviveBox/reviveByMoney"));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("revivemoney"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviveCount"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviveUseCount"), 1);
  EXPECT_FALSE(Visible("MenuCanvas/reviveBox"));
  // The second death in this level costs two.
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Dead; }, 900));
  Frames(1);
  EXPECT_EQ(TextOf("MenuCanvas/reviveBox/reviveByMoney/cost"), "x2");
  ASSERT_TRUE(Tap("MenuCanvas/reviveBox/reviveByMoney"));
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviveCount"), 2);
}

TEST_F(ReviveTest, ReviveWithoutEnoughReviveMoneyKeepsTheDeathScreen) {
  PlayerPrefs::SetInt("rewardsTimes", 5);  // not the first day: no gift of revive money
  PlayerPrefs::SetString("lastrewards", "2026#3#14#0#0");
  DieOnLayerTwo();
  ASSERT_EQ(ringfall::profile::Current().reviveMoney, 0);
  Frames(1);
  // Drawn disabled, the reason on it in the panel's own text size.
  EXPECT_EQ(Find("MenuCanvas/reviveBox/reviveByMoney")->GetComponent<engine::Image>()->sprite, "button_grey");
  ASSERT_TRUE(Visible("MenuCanvas/reviveBox/reviveByMoney/reason"));
  EXPECT_FALSE(Visible("MenuCanvas/reviveBox/reviveByMoney/cost"));
  EXPECT_GE(Find("MenuCanvas/reviveBox/reviveByMoney/reason")->GetComponent<engine::Text>()->fontSize(), 40);
  ASSERT_TRUE(Tap("MenuCanvas/reviveBox/reviveByMoney"));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviveCount"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviveUseCount"), 0);
  // The video button finds no ad on the desktop: a tip, still dead.
  ASSERT_TRUE(Tap("MenuCanvas/reviveBox/reviveByVideo"));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
  EXPECT_TRUE(Visible("MenuPanels/BubbleManager/tipsBG"));
  // A revive-money video (ad result 2) credits 3, which covers the price: a revive.
  menu()->GrantAdReward(2);
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("ADReviveUseCount"), 1);
  // No thanks: the restart button of the death screen is left.
}

TEST_F(MenuSceneTest, AHellStageIsPlayedAndItsBestKept) {
  layers = hellLayers;  // the test tower is built with the scene, before the stage is chosen
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/hellButton"));
  ASSERT_TRUE(Visible("MenuPanels/hellModeBox"));
  EXPECT_EQ(TextOf("MenuPanels/hellModeBox/card/hellTickets"), "x3");
  auto* stages = engine::Scene::Find("HellStage")->GetComponent<ringfall::menus::HellStageList>();
  ASSERT_EQ(stages->cells().size(), 12u);
  ringfall::menus::StageCell* first = stages->cells()[0];
  EXPECT_EQ(TextOf(std::string("MenuPanels/hellModeBox/card/HellStage/view/content/") + first->gameObject()->name() +
                   "/rate"),
            "0%");
  ASSERT_TRUE(Tap(first->gameObject()));
  EXPECT_EQ(ringfall::profile::Current().hellStage, 1);
  EXPECT_FALSE(Visible("MenuPanels/hellModeBox"));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Dead; }, 900));
  EXPECT_EQ(ringfall::profile::Current().HellRecord(1), 66);  // died on layer 2 of 4 entries
  EXPECT_FALSE(Visible("MenuCanvas/reviveBox"));              // hell stages have no revive
  // Restart: back on the home screen with the hell-mode panel open and the record shown.
  Frames(70);
  ASSERT_TRUE(Tap("BallCanvas/restartMenu/restartBTN"));
  ASSERT_TRUE(RunUntil([this] { return builds == 2; }, 120));
  Frames(2);
  EXPECT_EQ(ringfall::profile::Current().hellStage, 0);
  ASSERT_TRUE(Visible("MenuPanels/hellModeBox"));
  stages = engine::Scene::Find("HellStage")->GetComponent<ringfall::menus::HellStageList>();
  ASSERT_FALSE(stages->cells().empty());
  EXPECT_EQ(TextOf(std::string("MenuPanels/hellModeBox/card/HellStage/view/content/") +
                   stages->cells()[0]->gameObject()->name() + "/rate"),
            "66%");
  EXPECT_EQ(PlayerPrefs::GetString("strHellData").substr(0, 5), "0,66,");
}

}  // namespace
}  // namespace menus_test
