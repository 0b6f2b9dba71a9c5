#include "autoplay_fixture.h"

#include <unistd.h>

#include <string>

#include "app/program.h"
#include "round/ball_controller.h"
#include "profile/profile.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"

using ringfall::round::BallController;

namespace autoplay_test {

void AutoplayRun::SetUp() {
  dir_ = std::filesystem::temp_directory_path() /
         ("ringfall-autoplay-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(dir_);
  engine::Log::SetEchoEnabled(false);
}

void AutoplayRun::TearDown() {
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  std::filesystem::remove_all(dir_);
  engine::Log::SetEchoEnabled(true);
}

app::CliOptions AutoplayRun::Options(int levels, unsigned long long seed, int startLevel) const {
  app::CliOptions o;
  o.headless = true;
  o.autoplay = true;
  o.levels = levels;
  o.seed = seed;
  o.seedGiven = true;
  o.startLevel = startLevel;
  o.profileDir = (dir_ / std::to_string(runs_)).string();
  return o;
}

app::AutoplayResult AutoplayRun::Play(const app::CliOptions& options, std::vector<std::string>* events,
                                      const app::AutoplayLimits& limits) {
  ++runs_;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  EXPECT_TRUE(app::PrepareRun(options));
  app::AutoplayResult result = app::RunAutoplay(options, events, limits);
  app::FinishRun();
  engine::Engine::Reset();
  return result;
}

}  // namespace autoplay_test
