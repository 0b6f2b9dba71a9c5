// The window's rolling record: deaths saved with F5 (in the first round,
// after a revive, and in a round that started mid-session after a restart)
// replay to the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/autoplay_bot.h"
#include "app/program.h"
#include "app/window_replay.h"
#include "ball/round_events.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/synthetic_drag.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "profile/profile.h"
#include "replay/local_services.h"
#include "replay/replay_file.h"
#include "replay_process_fixture.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"

using ringfall::round::BallController;

namespace {

class RollingRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(replay_test::TestDir("rolling-record"));
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoEnabled(false);
    engine::Engine::Reset();
    engine::Physics::ResetWorld();
    ringfall::profile::Current().RestoreDefaults();
    BallController::ResetRoundState();
  }
  void TearDown() override {
    engine::Engine::Reset();
    ringfall::profile::Current().RestoreDefaults();
    BallController::ResetRoundState();
    if (!HasFailure()) std::filesystem::remove_all(dir_);
    engine::Log::SetEchoEnabled(true);
  }
  std::filesystem::path dir_;
};

// The session plays in a process of its own, as the window's does (no state
// of other tests' runs in this process); it writes the saved paths to a file.
TEST_F(RollingRecord, SavedDeathsReplayToTheSameState) {
  const std::string list = (dir_ / "saved.txt").string();
  std::filesystem::create_directories(dir_);
  ASSERT_TRUE(replay_test::RunTestInOwnProcess("RollingRecordChild.PlaysAndSaves",
                                               "RINGFALL_ROLLING_DIR='" + dir_.string() + "'"));
  std::vector<std::string> saved;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) saved.push_back(line);
  // A death, a death after the revive, and one in a round after a restart
  // (a record that starts mid-session).
  ASSERT_EQ(saved.size(), 3u) << "the sweeping finger should die three times";
  for (const std::string& path : saved) {
    const replay::ReplayParse parsed = replay::LoadReplayFile(path);
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_FALSE(parsed->live);
    EXPECT_TRUE(parsed->roundState.has_value());
    ASSERT_FALSE(parsed->rounds.empty());
    EXPECT_EQ(parsed->rounds.back().line.rfind("death level", 0), 0u) << parsed->rounds.back().line;
    const replay_test::ChildOutcome outcome = replay_test::ReplayInOwnProcess(path, (dir_ / "child").string());
    ASSERT_TRUE(outcome.ran) << path;
    EXPECT_TRUE(outcome.ok) << path << ": " << outcome.message;
  }
}

class RollingRecordChild : public RollingRecord {};

TEST_F(RollingRecordChild, PlaysAndSaves) {
  const char* dirEnv = std::getenv("RINGFALL_ROLLING_DIR");
  if (!dirEnv) GTEST_SKIP() << "started by RollingRecord.SavedDeathsReplayToTheSameState";
  const std::filesystem::path dir(dirEnv);
  ringfall::app::CliOptions options;
  options.headless = true;
  options.seed = 4;
  options.startLevel = 80;
  options.profileDir = (dir / "profile").string();
  std::vector<std::string> saved;
  {
    ringfall::app::WindowReplay window;
    ASSERT_TRUE(window.Prepare(options));
    // Without ads and the network, as a replay plays (a live session's ads
    // would make its rounds differ from any replay).
    replay::UseLocalServicesOnly();
    ringfall::scenes::RegisterGameScene();
    engine::EventSystem::InstallInputStage();
    engine::ManualClock real(1767225600);
    window.Start(real);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
    int deaths = 0;
    const int handle = RoundEvents::Subscribe([&](std::string_view line) {
      if (line.rfind("death level", 0) == 0) ++deaths;
    });
    // The bot presses the buttons; in play a finger sweeps to and fro
    // without looking, so the ball soon lands on a deadly segment.
    ringfall::app::AutoplayBot bot;
    engine::SyntheticDrag finger(engine::SyntheticDrag::kFirstSource + 7);
    int seen = 0;
    for (int frame = 0; frame < 60 * 300 && saved.size() < 3; ++frame) {
      if (BallController::roundState.state == BallController::PlayState::Playing) {
        const float x = 540.0f + 400.0f * std::sin(static_cast<float>(frame) / 11.0f);
        if (!finger.pressed()) {
          finger.Press({x, 400.0f});
        } else {
          finger.MoveTo({x, 400.0f});
        }
      } else {
        if (finger.pressed()) finger.Release();
        bot.Step();
      }
      real.Advance(1.0 / 60.0);
      const float dt = window.BeforeTick(1.0f / 60.0f);
      engine::Engine::Tick(dt);
      window.AfterTick();
      if (deaths > seen) {
        seen = deaths;
        window.SaveLastDeath();
        saved.push_back(
            ringfall::app::WindowReplay::DeathReplayPath(options.profileDir, engine::Time::clock().UnixSeconds()));
      }
    }
    bot.Release();
    RoundEvents::Unsubscribe(handle);
    EXPECT_EQ(window.Finish(), 0);
  }
  ringfall::app::FinishRun();
  std::ofstream out(dir / "saved.txt");
  for (const std::string& path : saved) out << path << "\n";
}

}  // namespace
