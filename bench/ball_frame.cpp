// One headless frame of the game scene with a 60-layer tower in play: the
// autoplay bot drags the tower round as a player does (synthetic finger), the
// ball bounces on the plates, drops through gaps and smashes layers. Also the
// heap allocations such a frame makes (counted with a replaced operator new).
// A round that ends (death or finish) is started again outside the timing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/autoplay_bot.h"
#include "ball/perf_marks.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "profile/profile.h"
#include "round/ball_controller.h"
#include "round/round_services.h"
#include "scenes/game_scene.h"
#include "tower/tower_controller.h"
#include "tower/tower_scene.h"

using ball::PerfMarks;
using ringfall::round::BallController;

namespace {
std::atomic<long long> gAllocations{0};
}

// The replacements pair malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The first level from `from` on whose tower has at least `layers` layers.
int LevelWithLayers(int layers) {
  for (int level = 0; level < 1000; level += 5) {
    engine::Engine::Reset();  // clears the frame loop's hooks
    engine::Physics::ResetWorld();
    engine::Physics::Install();
    engine::PlayerPrefs::SetInt("currentLevel", level);
    engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName);
    engine::Engine::Tick(kStep);
    ringfall::tower::StartPlay();
    engine::Engine::Tick(kStep);
    ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
    if (base && static_cast<int>(base->platforms.size()) >= layers) return level;
  }
  return 0;
}

// A fresh round of `level` in play, the ball on the top layer.
bool StartRound(int level, uint64_t seed) {
  engine::Engine::Reset();
  engine::EventSystem::InstallInputStage();  // the bot's finger reaches the game
  engine::Physics::ResetWorld();
  engine::Physics::Install();
  engine::Random::Seed(seed);
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  engine::PlayerPrefs::SetInt("currentLevel", level);
  engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName);
  engine::Engine::Tick(kStep);
  ringfall::tower::StartPlay();
  for (int i = 0; i < 30; ++i) engine::Engine::Tick(kStep);
  return BallController::Instance() != nullptr &&
         BallController::roundState.state == BallController::PlayState::Playing;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  ringfall::scenes::RegisterGameScene();
}

void BM_BallFrame(benchmark::State& state) {
  Setup();
  static const int level = LevelWithLayers(60);
  uint64_t seed = 1;
  StartRound(level, seed);
  ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
  const double layers = base ? static_cast<double>(base->platforms.size()) : 0.0;
  ringfall::app::AutoplayBot bot;
  // The ball's and the camera's own share of the frame, from their timers.
  double ballMs = 0.0;
  PerfMarks::end = [&ballMs](const char*, double ms) { ballMs += ms; };
  long long quietFrames = 0, quietAllocations = 0, frames = 0, allocations = 0, turning = 0, rounds = 1;
  int startLayer = BallController::Instance() ? BallController::Instance()->currentLayerIndex : 0;
  int layersPassed = 0;
  for (auto _ : state) {
    BallController* ball = BallController::Instance();
    if (ball == nullptr || BallController::roundState.state != BallController::PlayState::Playing) {
      state.PauseTiming();
      if (ball) layersPassed += ball->currentLayerIndex - startLayer;
      bot.Release();
      StartRound(level, ++seed);
      ++rounds;
      ball = BallController::Instance();
      startLayer = ball ? ball->currentLayerIndex : 0;
      state.ResumeTiming();
      if (ball == nullptr) continue;
    }
    const engine::GameObject* before = ball->touchedSegment.get();
    const float dropBefore = ball->motion.dropTime;
    const long long start = gAllocations.load(std::memory_order_relaxed);
    bot.Step();  // the finger's input for this frame, as a player's would be
    engine::Engine::Tick(kStep);
    const long long made = gAllocations.load(std::memory_order_relaxed) - start;
    ++frames;
    allocations += made;
    if (bot.lastTurn() != 0.0f) ++turning;
    // A frame without a contact (the contact spawns a splat and a decal).
    if (ball->motion.dropTime > dropBefore && ball->touchedSegment.get() == before) {
      ++quietFrames;
      quietAllocations += made;
    }
  }
  if (BallController* ball = BallController::Instance()) layersPassed += ball->currentLayerIndex - startLayer;
  bot.Release();
  PerfMarks::end = nullptr;
  const double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0.0;
  state.counters["ball_and_camera_us"] = ballMs * 1000.0 * perFrame;
  state.counters["layers"] = layers;
  state.counters["level"] = level + 1;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) * perFrame;
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  // How much of the time the finger turned the tower, and how far play went.
  state.counters["turning_share"] = static_cast<double>(turning) * perFrame;
  state.counters["layers_passed"] = layersPassed;
  state.counters["rounds"] = static_cast<double>(rounds);
}
BENCHMARK(BM_BallFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
