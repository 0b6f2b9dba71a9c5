// Reloading the game scene: on the home screen, and straight into the next
// level's tower as after a win.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"
#include "tower/tower_controller.h"

using ringfall::round::BallController;

namespace {

constexpr float kStep = 1.0f / 60.0f;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  ringfall::scenes::RegisterGameScene();
  engine::Engine::Reset();
  engine::Physics::Install();
  engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName);
  engine::Engine::Tick(kStep);
}

void BM_SceneReloadHome(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    engine::SceneManager::LoadScene(ringfall::scenes::kGameSceneName);
    engine::Engine::Tick(kStep);  // the load applies at the end of the frame
    engine::Engine::Tick(kStep);  // and the new scene starts
  }
}
BENCHMARK(BM_SceneReloadHome)->Unit(benchmark::kMillisecond);

void BM_SceneReloadNextLevel(benchmark::State& state) {
  Setup();
  ringfall::profile::Current().level = static_cast<int>(state.range(0));
  engine::PlayerPrefs::SetInt("currentLevel", ringfall::profile::Current().level);
  size_t layers = 0;
  for (auto _ : state) {
    BallController::roundState.goToNextLevel = true;  // as after a win: the level is built as the scene starts
    engine::SceneManager::LoadScene(ringfall::scenes::kGameSceneName);
    engine::Engine::Tick(kStep);
    engine::Engine::Tick(kStep);
    if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance())
      layers = base->platforms.size();
  }
  state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_SceneReloadNextLevel)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
