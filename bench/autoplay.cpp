// The bot playing levels 1 to 300 headless with seed 1: the time it takes on
// one core, and the deaths per level it prints (a balance report, not a test).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "app/headless_runner.h"
#include "app/program.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace {

// Engine, physics, profile and round state are globals that outlive a run, so each iteration
// clears them and the profile directory before PrepareRun. The resets are part of the measured
// time.
void BM_Autoplay300(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "ringfall-bench-autoplay";
  ringfall::app::AutoplayResult result;
  for (auto _ : state) {
    // Progress saved by an earlier run, even one that was interrupted, would otherwise still be in
    // this fixed directory.
    std::filesystem::remove_all(dir);
    ringfall::app::CliOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = static_cast<int>(state.range(0));
    options.seed = 1;
    options.startLevel = 0;
    options.profileDir = dir.string();
    engine::Engine::Reset();
    engine::Physics::ResetWorld();
    ringfall::profile::Current().RestoreDefaults();
    BallController::ResetRoundState();
    engine::Log::SetEchoEnabled(false);
    if (!ringfall::app::PrepareRun(options)) state.SkipWithError("the run could not start");
    result = ringfall::app::RunAutoplay(options);
    ringfall::app::FinishRun();
  }
  std::filesystem::remove_all(dir);
  state.counters["won"] = result.won;
  state.counters["deaths"] = result.deaths;
  std::printf("%s\n", result.summary.c_str());
  std::printf("deaths per level:");
  for (size_t i = 0; i < result.deathsPerLevel.size(); ++i) {
    // Starts a new row every 20 levels, labelled from 1: i = 40 prints the range 41-60. The min
    // shortens the last label when the count is no multiple of 20.
    if (i % 20 == 0) std::printf("\n  %3zu-%3zu:", i + 1, std::min(i + 20, result.deathsPerLevel.size()));
    std::printf(" %d", result.deathsPerLevel[i]);
  }
  std::printf("\n");
}
// The argument is the number of levels. Fixing one iteration keeps the library from repeating this
// long run to reach its minimum time.
BENCHMARK(BM_Autoplay300)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
