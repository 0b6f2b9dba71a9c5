/*
 * Advances time by one frame and drives the world, the tasks, the installed hooks and the scene
 * loads in sequence. Hooks, dispatcher stages and the physics accumulator live in one State that
 * Tick reads and the setters change; only its run id is atomic. Hooks and stages run through
 * GuardedHook, so one that throws is logged and the rest of the frame still runs.
 */
#include "engine/frame/frame_loop.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frame/main_thread.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/task/task_scheduler.h"

namespace engine {
namespace {

struct State {
  InputHook input;
  PhysicsStepHook physics;
  RenderHook render;
  // Shared, so a frame's snapshot of the stages costs no copies of them.
  std::vector<std::pair<int, std::shared_ptr<const DispatcherStage>>> dispatchers;
  std::vector<std::shared_ptr<const DispatcherStage>> draining;  // kept for its capacity
  // Reset does not rewind this, so a handle kept from before a Reset cannot remove a stage added
  // after it.
  int nextDispatcher = 1;
  double accumulator = 0.0;
  int lastSubsteps = 0;
  std::atomic<uint64_t> runId{1};
};

State& state() {
  static State s;
  return s;
}

template <class Fn>
void GuardedHook(const char* name, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), std::string("in the ") + name);
  } catch (...) {
    Log::Exception("unknown exception", std::string("in the ") + name);
  }
}

// Example with a fixed step of 1/120 s: a deltaTime of 1/60 s runs two substeps; one of 0.1 s
// makes twelve due, runs eight and drops the other four. A deltaTime of zero returns early and
// leaves the accumulator alone, so a pause keeps its fraction of a step.
void StepPhysics(State& s) {
  s.lastSubsteps = 0;
  if (Time::deltaTime <= 0.0f) return;
  float fixed = Time::fixedDeltaTime;
  if (!std::isfinite(fixed) || fixed <= 0.0f) {
    Log::Warning("Time::fixedDeltaTime must be positive; using 1/120 s");
    // Written back to Time as well, so the warning does not repeat on the next frame.
    fixed = Time::fixedDeltaTime = 1.0f / 120.0f;
  }
  s.accumulator += Time::deltaTime;
  // A step that is due up to rounding still runs.
  const double due = static_cast<double>(fixed) * (1.0 - 1e-6);
  while (s.accumulator >= due && s.lastSubsteps < Engine::kMaxPhysicsSubsteps) {
    if (s.physics) GuardedHook("physics step", [&] { s.physics(fixed); });
    // Taken off even when no hook is set or the hook threw, so no backlog waits for a later hook.
    s.accumulator -= fixed;
    ++s.lastSubsteps;
  }
  // The rounding allowance in due can leave a tiny negative remainder.
  if (s.accumulator < 0.0) s.accumulator = 0.0;
  // After a long hitch, drop what the cap left rather than catching up later.
  if (s.accumulator >= due) s.accumulator = 0.0;
}

}  // namespace

void Engine::Tick(float dt) {
  State& s = state();
  if (!std::isfinite(dt) || dt < 0.0f) {
    Log::Warning(LogTag{"engine.frame.bad_frame_time"}, "Engine::Tick: bad frame time, using 0");
    dt = 0.0f;
  }
  float scale = Time::timeScale;
  if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * scale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += dt;

  World::RunStarts();
  if (s.input) GuardedHook("input hook", s.input);
  StepPhysics(s);
  World::RunStarts();
  World::RunUpdates();
  TaskScheduler::ResumeDue();
  World::RunLateUpdates();
  // The stages as they were when draining began: one added by a drain
  // waits for the next frame, one removed still runs in this one.
  std::vector<std::shared_ptr<const DispatcherStage>> draining;
  // Taking the buffer out of the state keeps a nested Tick from touching the list being iterated.
  draining.swap(s.draining);
  for (const auto& entry : s.dispatchers) draining.push_back(entry.second);
  for (const auto& drain : draining) GuardedHook("dispatcher", *drain);
  // Releases the stages before the empty buffer goes back, so a removed one does not live on until
  // the next frame.
  draining.clear();
  s.draining.swap(draining);
  World::ApplyDestroys();
  SceneManager::ApplyPendingLoad();
  World::Compact();
  if (s.render) GuardedHook("render hook", s.render);
}

void Engine::SetInputHook(InputHook hook) { state().input = std::move(hook); }
void Engine::SetPhysicsStepHook(PhysicsStepHook hook) { state().physics = std::move(hook); }
void Engine::SetRenderHook(RenderHook hook) { state().render = std::move(hook); }

int Engine::AddDispatcherStage(DispatcherStage drain) {
  State& s = state();
  s.dispatchers.emplace_back(s.nextDispatcher, std::make_shared<const DispatcherStage>(std::move(drain)));
  return s.nextDispatcher++;
}

void Engine::RemoveDispatcherStage(int handle) {
  std::erase_if(state().dispatchers, [handle](const auto& d) { return d.first == handle; });
}

int Engine::lastPhysicsSubsteps() { return state().lastSubsteps; }
double Engine::physicsAccumulator() { return state().accumulator; }
void Engine::SetPhysicsAccumulator(double seconds) {
  state().accumulator = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// Eight rounds bound the sweep in case handlers keep creating objects.
void Engine::Shutdown() {
  // OnDestroy handlers may create objects; sweep until the scene is empty.
  for (int round = 0; round < 8 && !World::objects().empty(); ++round) World::DestroyAll(true);
  World::Compact();
}

void Engine::Reset() {
  // Comes first, while tasks, hooks and the old run id are still in place for OnDestroy handlers.
  Shutdown();
  TaskScheduler::Clear();
  SceneManager::ResetState();
  State& s = state();
  s.input = nullptr;
  s.physics = nullptr;
  s.render = nullptr;
  s.dispatchers.clear();
  s.accumulator = 0.0;
  s.lastSubsteps = 0;
  ++s.runId;
  Time::Reset();
  MainThread::SetCurrent();
}

uint64_t Engine::runId() { return state().runId.load(); }

}  // namespace engine
