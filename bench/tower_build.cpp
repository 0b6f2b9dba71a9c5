// Building the tower of level 700 (118 generated layers) in the real game
// scene, as StartGame does when play begins: old layers out, the new tower,
// its finish, pole and pickups in. Target: 1 ms.
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "scenes/game_scene.h"
#include "tower/tower_controller.h"

namespace {

void BM_BuildLevel700Tower(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Physics::Install();
  engine::Time::SetClock(&clock);
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  engine::PlayerPrefs::SetInt("currentLevel", 700);
  ringfall::scenes::RegisterGameScene();
  engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName);
  engine::Engine::Tick(1.0f / 60.0f);
  ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
  size_t layers = 0;
  for (auto _ : state) {
    engine::Random::Seed(7);
    base->StartGame();
    layers = base->platforms.size();
    state.PauseTiming();
    // The old tower goes at the end of the frame, as in the game.
    engine::Engine::Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["layers"] = static_cast<double>(layers);
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::PlayerPrefs::Close();
  engine::Time::SetClock(nullptr);
}
BENCHMARK(BM_BuildLevel700Tower)->Unit(benchmark::kMicrosecond);

}  // namespace
