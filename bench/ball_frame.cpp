// One headless frame of the game scene with a 60-layer tower in play and the
// ball bouncing, and the heap allocations such a frame makes (counted with a
// replaced operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ball/mc.h"
#include "ball/round_services.h"
#include "data/base_profile.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "tower/base.h"
#include "tower/game_scene.h"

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
    engine::SceneManager::LoadSceneNow(tower::kGameSceneName);
    engine::Engine::Tick(kStep);
    tower::StartPlay();
    engine::Engine::Tick(kStep);
    Base* base = Base::Instance();
    if (base && static_cast<int>(base->platforms.size()) >= layers) return level;
  }
  return 0;
}

// A round in play whose ball bounces on a plate of the top layer; false when
// the seed put it over a gap or a deadly plate.
bool StartBouncing(int level, uint64_t seed) {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Physics::Install();
  engine::Random::Seed(seed);
  BaseProfile::RestoreDefaults();
  mc::ResetStatics();
  engine::PlayerPrefs::SetInt("currentLevel", level);
  engine::SceneManager::LoadSceneNow(tower::kGameSceneName);
  engine::Engine::Tick(kStep);
  tower::StartPlay();
  for (int i = 0; i < 240; ++i) engine::Engine::Tick(kStep);
  mc* ball = mc::Instance();
  return ball && mc::stat == mc::PLAYING && ball->isActive && ball->currentPlayformId == 0 && ball->currentPlatform;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  tower::RegisterGameScene();
}

void BM_BallFrame(benchmark::State& state) {
  Setup();
  static const int level = LevelWithLayers(60);
  uint64_t seed = 1;
  while (!StartBouncing(level, seed) && seed < 200) ++seed;
  Base* base = Base::Instance();
  // The ball's and the camera's own share of the frame, from their timers.
  double ballMs = 0.0;
  PerfMarks::end = [&ballMs](const char*, double ms) { ballMs += ms; };
  long long quietFrames = 0, quietAllocations = 0, frames = 0, allocations = 0;
  for (auto _ : state) {
    mc* ball = mc::Instance();
    const engine::GameObject* before = ball ? ball->currentPlatform.get() : nullptr;
    const float dropBefore = ball ? ball->dropTime : 0.0f;
    const long long start = gAllocations.load(std::memory_order_relaxed);
    engine::Engine::Tick(kStep);
    const long long made = gAllocations.load(std::memory_order_relaxed) - start;
    ++frames;
    allocations += made;
    // A frame without a contact (the contact spawns a splat and a decal).
    if (ball && ball->dropTime > dropBefore && ball->currentPlatform.get() == before) {
      ++quietFrames;
      quietAllocations += made;
    }
  }
  PerfMarks::end = nullptr;
  state.counters["ball_and_camera_us"] = frames ? ballMs * 1000.0 / static_cast<double>(frames) : 0.0;
  state.counters["layers"] = base ? static_cast<double>(base->platforms.size()) : 0.0;
  state.counters["level"] = level + 1;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  state.counters["still_playing"] = mc::stat == mc::PLAYING ? 1 : 0;
}
BENCHMARK(BM_BallFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
