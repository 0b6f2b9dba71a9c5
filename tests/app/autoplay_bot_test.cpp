// The bot in the real game scene: it takes the paths the game offers after
// a death and plays on through the same touch input a person uses.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/round_freeze.h"
#include "ads/sdk/simulated_ad_sdk.h"
#include "app/autoplay_bot.h"
#include "app/keyboard_turn.h"
#include "app/program.h"
#include "autoplay_fixture.h"
#include "ball/round_events.h"
#include "config/config_fetch.h"
#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "profile/profile.h"
#include "replay/local_services.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"
#include "tower/tower_controller.h"

using ringfall::round::BallController;

namespace autoplay_test {
namespace {

class Bot : public AutoplayRun {
 protected:
  void SetUp() override {
    AutoplayRun::SetUp();
    options_ = Options(levels_, seed_, startLevel_);
    options_.ads = withAds_;
    engine::Engine::Reset();
    engine::Physics::ResetWorld();
    ringfall::profile::Current().RestoreDefaults();
    BallController::ResetRoundState();
    ASSERT_TRUE(ringfall::app::PrepareRun(options_));
    engine::EventSystem::InstallInputStage();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  }
  void TearDown() override {
    bot_.Release();
    ringfall::app::FinishRun();
    engine::Engine::Reset();
    AutoplayRun::TearDown();
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      bot_.Step();
      engine::Engine::Tick(ringfall::app::kHeadlessStep);
    }
    return done();
  }
  ringfall::app::CliOptions options_;
  ringfall::app::AutoplayBot bot_;
  bool withAds_ = false;
  int levels_ = 1, startLevel_ = 4;
  unsigned long long seed_ = 3;
};

// The program as `--autoplay --ads` starts it.
class BotWithAds : public Bot {
 protected:
  BotWithAds() { withAds_ = true; }
  void SetUp() override {
    // An earlier run without ads in this process left its no-ads step.
    ringfall::scenes::RemoveGameSceneStep(replay::kNoAdsStep);
    Bot::SetUp();
  }
};

TEST_F(Bot, StartsFromTheHomeScreenAndDropsThroughTheTowerByDragging) {
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 600));
  ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
  ASSERT_NE(base, nullptr);
  EXPECT_GT(base->platforms.size(), 2u);
  const float angleBefore = base->currentAngle;
  ASSERT_TRUE(
      RunUntil([] { return BallController::Instance() && BallController::Instance()->currentLayerIndex >= 2; }, 1200));
  EXPECT_NE(ringfall::tower::TowerController::Instance()->currentAngle, angleBefore);  // the finger turned the tower
}

TEST_F(Bot, AfterADeathItRestartsTheSameLevel) {
  std::vector<std::string> events;
  const int handle = RoundEvents::Subscribe([&](std::string_view e) { events.emplace_back(e); });
  ASSERT_TRUE(RunUntil(
      [] {
        return BallController::roundState.state == BallController::PlayState::Playing &&
               BallController::Instance()->isActive;
      },
      600));
  ringfall::profile::Current().Set("revivemoney", 0);
  BallController::Instance()->Fail();  // as a deadly landing would
  ASSERT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
  // The revive offer costs money the player lacks, so the bot restarts.
  ASSERT_TRUE(RunUntil(
      [] {
        return BallController::roundState.state == BallController::PlayState::Playing && BallController::Instance() &&
               BallController::Instance()->isActive;
      },
      1200));
  EXPECT_EQ(ringfall::profile::Current().level, 4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount"), 0);  // a new level build zeroes it
  RoundEvents::Unsubscribe(handle);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].rfind("death level 5", 0), 0u) << events[0];
  EXPECT_EQ(events[1], "restart level 5");
}

TEST_F(Bot, APaidReviveIsTakenWhenThePlayerCanAffordIt) {
  ASSERT_TRUE(RunUntil(
      [] {
        return BallController::roundState.state == BallController::PlayState::Playing &&
               BallController::Instance()->isActive;
      },
      600));
  ringfall::profile::Current().Set("revivemoney", 5);
  BallController::Instance()->Fail();
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 300));
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveCount"), 1);
}

TEST_F(BotWithAds, ADeathsReviveIsTakenByRewardedVideoWhileTheRoundWaits) {
  // The run without a server starts the ads from the local configuration.
  struct Restore {
    ~Restore() {
      OrvoGames::Config::ConfigManager<Config::OrVoGameConfig>::Instance().SetFetch(
          OrvoGames::Config::HttpConfigFetch());
    }
  } restore;
  bot_.watchAds = true;
  // On the home screen until a rewarded video has loaded.
  for (int i = 0; i < 600 && !ringfall::ads::AdManager::Instance()->IsRewardedVideoReady(); ++i) {
    engine::Engine::Tick(ringfall::app::kHeadlessStep);
  }
  ASSERT_TRUE(ringfall::ads::AdManager::Instance()->IsRewardedVideoReady());
  ASSERT_TRUE(RunUntil(
      [] {
        return BallController::roundState.state == BallController::PlayState::Playing &&
               BallController::Instance()->isActive;
      },
      600));
  ringfall::profile::Current().Set("revivemoney", 0);
  std::vector<std::string> events;
  const int handle = RoundEvents::Subscribe([&](std::string_view e) { events.emplace_back(e); });
  BallController::Instance()->Fail();
  ASSERT_TRUE(RunUntil([] { return ringfall::ads::RoundFreeze::IsFrozen(); }, 120)) << "the video covers the round";
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 60 * 30));
  EXPECT_FALSE(ringfall::ads::RoundFreeze::IsFrozen());
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 0) << "the video paid for the revive";
  EXPECT_EQ(ringfall::profile::Current().level, 4) << "the same level goes on";
  RoundEvents::Unsubscribe(handle);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].rfind("death level 5", 0), 0u) << events[0];
  EXPECT_EQ(events[1].rfind("revive layer", 0), 0u) << events[1] << ": a revive, not a restart";
}

// With cash rewards on, long falls end on a landing. Level 70 (seed 1) has a
// theme whose own plates are safe but ask for no packet: a landing aimed at
// one of them left the fall counted, and the bot bounced there until the
// round was given up.
class LandingBot : public Bot {
 protected:
  LandingBot() {
    startLevel_ = 69;
    seed_ = 1;
  }
};

TEST_F(LandingBot, LongFallsLandOnPlainPlatesAndTheLevelIsWon) {
  bot_.landAfterLayers = 2;
  bool won = false;
  int landings = 0, themeLandings = 0;
  const int handle = RoundEvents::Subscribe([&](std::string_view e) { won = won || e.rfind("win level", 0) == 0; });
  int fallenBefore = 0;
  engine::GameObject* lastTouched = nullptr;
  // A minute of play is plenty; a round the bot cannot leave runs three.
  for (int i = 0; i < 60 * 60 && !won; ++i) {
    bot_.Step();
    engine::Engine::Tick(ringfall::app::kHeadlessStep);
    BallController* ball = BallController::Instance();
    if (!ball || BallController::roundState.state != BallController::PlayState::Playing) continue;
    engine::GameObject* touched = ball->touchedSegment.get();
    if (fallenBefore >= 2 && ball->layersFallen == 0) ++landings;
    // A first touch of a theme's plate with the fall still counted.
    if (touched != lastTouched && fallenBefore >= 2 && touched && touched->CompareTag("chenshi")) ++themeLandings;
    lastTouched = touched;
    fallenBefore = ball->layersFallen;
  }
  RoundEvents::Unsubscribe(handle);
  EXPECT_TRUE(won) << "landings " << landings << ", on a theme's plates " << themeLandings;
  EXPECT_GE(landings, 2) << "long falls ended on landings";
  EXPECT_EQ(themeLandings, 0);
}

}  // namespace
}  // namespace autoplay_test

namespace autoplay_test {
namespace {

// A keyboard player: the turn keys, Space / Enter and Esc, no pointer at all
// from the player (the keys' own steady drag is the only touch), from the
// home screen through levels 1 to 3.
class KeyboardPlayer : public Bot {
 protected:
  KeyboardPlayer() {
    levels_ = 3;
    startLevel_ = 0;
    seed_ = 1;
  }
  void SetUp() override {
    Bot::SetUp();
    bot_.keys = &keys_;
  }
  ringfall::app::KeyboardTurn keys_;
};

TEST_F(KeyboardPlayer, PlaysLevelsOneToThreeWithKeysAndWins) {
  std::vector<std::string> events;
  const int handle = RoundEvents::Subscribe([&](std::string_view e) { events.emplace_back(e); });
  int framesTurning = 0;
  for (int i = 0; i < 60 * 60 * 4 && ringfall::profile::Current().level < 3; ++i) {
    bot_.Step();
    if (keys_.direction() != 0) ++framesTurning;
    keys_.Step(ringfall::app::kHeadlessStep);
    engine::Engine::Tick(ringfall::app::kHeadlessStep);
  }
  RoundEvents::Unsubscribe(handle);
  EXPECT_EQ(ringfall::profile::Current().level, 3) << "three levels won";
  int wins = 0;
  for (const std::string& e : events) wins += e.rfind("win level", 0) == 0 ? 1 : 0;
  EXPECT_EQ(wins, 3);
  EXPECT_GT(framesTurning, 30) << "the keys turned the tower";
}

}  // namespace
}  // namespace autoplay_test
