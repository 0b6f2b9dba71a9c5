/*
 * Gives each autoplay test its own temporary folder and brackets every run with resets of the
 * engine, the physics world, the current profile and the round state, all of which outlive a
 * single run in the process. Options builds the settings and Play carries them out, linked by the
 * counter runs_, which picks the profile folder.
 */
#include "autoplay_fixture.h"

#include <unistd.h>

#include <string>

#include "app/program.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace autoplay_test {

void AutoplayRun::SetUp() {
  dir_ = std::filesystem::temp_directory_path() /
         ("ringfall-autoplay-" + std::to_string(::getpid()) + "-" +
          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(dir_);
  engine::Log::SetEchoEnabled(false);
}

void AutoplayRun::TearDown() {
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  std::filesystem::remove_all(dir_);
  engine::Log::SetEchoEnabled(true);
}

ringfall::app::CliOptions AutoplayRun::Options(int levels, unsigned long long seed, int startLevel) const {
  ringfall::app::CliOptions o;
  o.headless = true;
  o.autoplay = true;
  o.levels = levels;
  o.seed = seed;
  o.seedGiven = true;
  o.startLevel = startLevel;
  // Play raises runs_, so options built after a Play get a new folder, while two built with no
  // Play between them share one.
  o.profileDir = (dir_ / std::to_string(runs_)).string();
  return o;
}

ringfall::app::AutoplayResult AutoplayRun::Play(const ringfall::app::CliOptions& options,
                                                std::vector<std::string>* events,
                                                const ringfall::app::AutoplayLimits& limits) {
  ++runs_;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  // ASSERT_TRUE would not compile here, because it needs a function returning void.
  EXPECT_TRUE(ringfall::app::PrepareRun(options));
  ringfall::app::AutoplayResult result = ringfall::app::RunAutoplay(options, events, limits);
  ringfall::app::FinishRun();
  engine::Engine::Reset();
  return result;
}

}  // namespace autoplay_test
