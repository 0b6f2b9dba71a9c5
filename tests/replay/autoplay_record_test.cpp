// A recorded bot run whose rounds get stuck (left for the home screen, the
// level given up) replays the same: the runner's own moves are actions too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/headless_runner.h"
#include "app/program.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "profile/profile.h"
#include "replay/recorder.h"
#include "replay_process_fixture.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace {

TEST(AutoplayRecord, StuckRoundsAndSkippedLevelsReplay) {
  const std::string dir = replay_test::TestDir("autoplay-record");
  std::filesystem::remove_all(dir);
  engine::Log::SetEchoEnabled(false);
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  ringfall::app::CliOptions o;
  o.headless = true;
  o.autoplay = true;
  o.levels = 2;
  o.seed = 3;
  o.seedGiven = true;
  o.record = dir + "/run.json";
  o.profileDir = dir + "/profile";
  ASSERT_TRUE(ringfall::app::PrepareRun(o));
  replay::Recorder recorder;
  // Rounds cut at 0.25 s: each attempt is stuck, each level given up after two.
  const ringfall::app::AutoplayResult result = ringfall::app::RunAutoplay(o, nullptr, {2, 0.25f}, &recorder);
  const replay::ReplayFile file = recorder.Take();
  recorder.Stop();
  ringfall::app::FinishRun();
  engine::Engine::Reset();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  engine::Log::SetEchoEnabled(true);
  EXPECT_EQ(result.summary, "levels won: 0/2, deaths: 0, seed: 3");
  auto count = [&](const char* name) {
    return std::count_if(file.events.begin(), file.events.end(),
                         [&](const replay::RecordedEvent& e) { return e.isAction && e.action.name == name; });
  };
  EXPECT_EQ(count("skip_level"), 2);
  EXPECT_EQ(count("go_home"), 3);  // the last stuck round ends the run instead
  const auto saved = replay::SaveReplayFile(o.record, file);
  ASSERT_TRUE(saved) << saved.error();
  const replay_test::ChildOutcome outcome = replay_test::ReplayInOwnProcess(o.record, dir + "/child");
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(outcome.ran);
  EXPECT_TRUE(outcome.ok) << outcome.message;
  EXPECT_NE(outcome.message.find(", level 3, "), std::string::npos) << outcome.message;  // two levels skipped
}

}  // namespace
