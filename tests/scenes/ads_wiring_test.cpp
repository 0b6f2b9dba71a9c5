/*
 * Runs the real game scene on top of a simulated ad SDK and checks that finished levels, the
 * finish screen and scene reloads lead to the right ad calls. The ads step must be installed and
 * given its configuration before the scene loads, because loading is what hands the ball and the
 * menu their ads object. Tests then act through the ball, the menu or the ad manager, let time
 * pass with Run, and read the result from recorded events, the SDK's state and the time scale. The
 * ad manager and the round freeze outlive a scene, while the ball and the menu are replaced with
 * it, and several tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/ad_manager.h"
#include "ads/round_ads.h"
#include "ads/round_freeze.h"
#include "cash_rewards/red_packet_listener.h"
#include "config/config_consumers.h"
#include "data/game_config.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "menus/menu_router.h"
#include "profile/profile.h"
#include "round/ball_controller.h"
#include "scenes/ads_wiring.h"
#include "scenes/game_scene.h"
#include "support/ads_fixture.h"
#include "tower/layer_library.h"

using ringfall::round::BallController;

namespace adstest {
namespace {

// The real game scene with the ads step installed.
class GameSceneAdsTest : public AdsTest {
 protected:
  // InstallAds is what fills in initAds, so the check on that hook comes after it and the call
  // that passes the settings follows. The two frames after loading let the scene start before the
  // ball is looked up. A fatal failure in here keeps the test body from running, which is why
  // tests use ball without checking it.
  void SetUp() override {
    AdsTest::SetUp();
    engine::Physics::ResetWorld();
    engine::Physics::Install();
    engine::EventSystem::InstallInputStage();
    engine::Input::Reset();
    ringfall::profile::Current().RestoreDefaults();
    engine::Resources::ClearOverrides();
    GameConfig::ResetForTests();
    ringfall::tower::LayerLibrary::Reload();
    ringfall::scenes::ResetGameSceneSteps();
    ringfall::scenes::InstallAds();
    ringfall::scenes::RegisterGameScene();
    // The configuration owner hands over the first document's ad settings.
    ASSERT_TRUE(Config::ConfigConsumers::Get().initAds);
    Config::ConfigConsumers::Get().initAds({MediationConfig()}, GameConfig(30));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
    Frames(2);
    ball = engine::Scene::FindObjectOfType<BallController>(true);
    ASSERT_NE(ball, nullptr);
  }
  void TearDown() override {
    ringfall::scenes::ResetGameSceneSteps();
    // The hooks are shared by the whole process, so they are emptied here and a later test cannot
    // call into the ads set up for this one.
    Config::ConfigConsumers::Get() = {};
    engine::Physics::ResetWorld();
    engine::Input::Reset();
    ringfall::profile::Current().RestoreDefaults();
    GameConfig::ResetForTests();
    AdsTest::TearDown();
  }
  // Belongs to the scene loaded in SetUp. After another LoadSceneNow it must be looked up again,
  // as the reload test does.
  BallController* ball = nullptr;
};

TEST_F(GameSceneAdsTest, TheBallAndTheMenuAskTheAdsOfThisFolder) {
  ASSERT_NE(ball->ads, nullptr);
  ball->ads->ShowInterstitial("GameOver");  // reaches the ad manager
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 1);
  ringfall::menus::MenuRouter* menu = engine::Scene::FindObjectOfType<ringfall::menus::MenuRouter>(true);
  ASSERT_NE(menu, nullptr);
  // Compares identity, not just presence: the menu and the ball have to share one ads object.
  EXPECT_EQ(menu->ads, ball->ads);
  EXPECT_TRUE(ringfall::ads::AdManager::Instance()->IsInitialised());
}

TEST_F(GameSceneAdsTest, TheFinishScreenShowsTheNativeCardInItsAdArea) {
  ball->ShowFinishScreen(true);
  Run(1.1);
  const auto view = sdk->Native(kNative);
  ASSERT_TRUE(view.visible);
  // The area is centred across the screen, so its left edge agrees either way.
  EXPECT_EQ(view.box.x, (1080 - view.box.width) / 2);
  EXPECT_GT(view.box.width, 0);
  EXPECT_GT(view.box.height, 0);
  ball->ShowFinishScreen(false);
  // No time passes between closing the screen and this check, so the card has to be hidden within
  // the call itself.
  EXPECT_FALSE(sdk->Native(kNative).visible);
  EXPECT_EQ(sdk->Stats(kNative).loads, 2);  // the next one loads at once
}

TEST_F(GameSceneAdsTest, EverySecondFinishedLevelShowsAnInterstitial) {
  // Gives the first interstitial time to load; a request made earlier could find nothing to show
  // and upset the count.
  Run(2.0);
  for (int level = 0; level < 4; ++level) {
    ball->CountTowardsInterstitial();
    Run(40.0);  // the ad, the next level, the next preload
  }
  EXPECT_EQ(EventCount("Uparpu_Interstitial_Show"), 2);
  EXPECT_EQ(LastEvent("Uparpu_Interstitial_Show")->params, (ringfall::ads::AdEventParams{{"position", "GameOver"}}));
}

TEST_F(GameSceneAdsTest, ASceneReloadKeepsTheAdsAndRebuildsTheRoundAds) {
  // Keeping a reference to the old object prevents its address from being reused, so a different
  // pointer after the reload really means a new object.
  auto before = ball->ads;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  Frames(2);
  BallController* reloaded = engine::Scene::FindObjectOfType<BallController>(true);
  ASSERT_NE(reloaded, nullptr);
  ASSERT_NE(reloaded->ads, nullptr);
  EXPECT_NE(reloaded->ads, before);
  reloaded->ads->ShowInterstitial("GameOver");
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 1);
  EXPECT_TRUE(ringfall::ads::AdManager::Instance()->IsInitialised());
}

// The freeze has to remember the time scale and the menu's pause flag and put both back. Simply
// setting them to running at the end would resume a round the player had paused before the ad.
TEST_F(GameSceneAdsTest, AFullScreenAdFreezesTheRoundUntilItEndsAndRestoresItsPause) {
  using ringfall::ads::AdManager;
  struct Case {
    const char* name;
    bool pausedBefore;
  };
  for (const Case c : {Case{"running", false}, Case{"paused", true}}) {
    SCOPED_TRACE(c.name);
    ringfall::menus::MenuRouter* menu = ringfall::menus::MenuRouter::Instance();
    ASSERT_NE(menu, nullptr);
    if (c.pausedBefore) menu->panels.pause->Open();
    Run(2.0);  // the interstitial loads
    // Read after the pause panel may have opened, so the expected value is whatever applied just
    // before the ad.
    const float scaleBefore = engine::Time::timeScale;
    AdManager::Instance()->ShowInterstitial(nullptr, "Comeback");
    Run(0.5);
    EXPECT_TRUE(ringfall::ads::RoundFreeze::IsFrozen());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(menu->paused) << "the tower takes no drags under the ad";
    const float gameTime = engine::Time::time;
    Run(2.0);
    EXPECT_EQ(engine::Time::time, gameTime) << "the round stands still";
    // Together with the 0.5 and 2 seconds above this makes 5.5, just past the end of the ad. The
    // ad's own clock must keep running while the time scale is 0, or it would never close.
    Run(3.0);  // the ad's five seconds are over
    EXPECT_FALSE(ringfall::ads::RoundFreeze::IsFrozen());
    EXPECT_EQ(engine::Time::timeScale, scaleBefore);
    EXPECT_EQ(menu->paused, c.pausedBefore);
    if (c.pausedBefore) menu->panels.pause->Resume();
    Run(30.0);  // the next preload period
  }
}

// The freeze begins in one scene and ends in the next, so the menu that was paused first no longer
// exists. The new menu has to take over the pause on loading and be released when the ad closes,
// 5.5 seconds after it was requested.
TEST_F(GameSceneAdsTest, AnAdOpenAcrossASceneReloadThawsTheNewRound) {
  Run(2.0);
  ball->CountTowardsInterstitial();  // the first finished level counts
  ball->CountTowardsInterstitial();  // the second asks for the interstitial
  Run(0.5);
  ASSERT_TRUE(ringfall::ads::RoundFreeze::IsFrozen());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  Frames(2);
  ringfall::menus::MenuRouter* menu = ringfall::menus::MenuRouter::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->paused) << "the new round starts under the ad";
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  Run(5.0);
  EXPECT_FALSE(ringfall::ads::RoundFreeze::IsFrozen());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(menu->paused);
}

TEST_F(GameSceneAdsTest, AFreezeWithNoAdOpenIsLiftedByTheNextScene) {
  // The end of an ad that fell between two scenes never reaches an observer.
  ringfall::ads::RoundFreeze::Freeze();
  // Confirms that the freeze took hold, so the scale of 1 at the end can be credited to the scene
  // load.
  ASSERT_EQ(engine::Time::timeScale, 0.0f);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  Frames(2);
  EXPECT_FALSE(ringfall::ads::RoundFreeze::IsFrozen());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  ASSERT_NE(ringfall::menus::MenuRouter::Instance(), nullptr);
  EXPECT_FALSE(ringfall::menus::MenuRouter::Instance()->paused);
}

// The red-packet client holds a listener that lasts the run and reaches the
// live prompt; with no client the balance is 0, so the packet opens at once,
// without an ad.
TEST_F(GameSceneAdsTest, TheCashRewardListenerReachesTheLivePrompt) {
  Run(2.0);
  engine::LogCapture logs;
  ringfall::scenes::CashRewardAdListener().onOpen();
  // The warning comes from trying to open the packet, so it shows that the listener's call got
  // through to the prompt.
  EXPECT_EQ(logs.Count(engine::LogType::Warning, "no red-packet client to open the packet"), 1);
  EXPECT_EQ(EventCount("RewardVideo_ReqeustShow"), 0);
}

}  // namespace
}  // namespace adstest
