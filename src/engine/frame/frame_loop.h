#pragma once
// The frame loop. One Engine::Tick(dt) runs one frame, in this fixed order:
//
//  1. Time: frameCount += 1; unscaledDeltaTime = dt; deltaTime = dt * timeScale;
//     time and unscaledTime advance.
//  2. Start of components that became live since the last frame.
//  3. Input hook.
//  4. Physics: the scaled time is added to an accumulator and the physics hook
//     runs once per whole fixed step (Time::fixedDeltaTime, 1/120 s), at most
//     kMaxPhysicsSubsteps times (the excess is dropped). The hook steps the
//     world and dispatches that substep's contacts (OnCollisionEnter /
//     OnTriggerEnter). Nothing runs while timeScale is 0.
//  5. Start of components added since stage 2, then Update of every live one.
//  6. Tasks: every task whose wait is over resumes.
//  7. LateUpdate.
//  8. Main-thread dispatchers drain their queues.
//  9. Destroys requested this frame (and delayed ones now due) are applied.
// 10. A requested scene load is applied.
// 11. Render hook.
//
// Components added during a frame get Start no later than the next frame's
// stage 5. Exceptions from component code are logged and the frame goes on.

#include <cstdint>
#include <functional>

namespace engine {

using InputHook = std::function<void()>;
using PhysicsStepHook = std::function<void(float fixedDeltaTime)>;
using RenderHook = std::function<void()>;
using DispatcherStage = std::function<void()>;

class Engine {
 public:
  static constexpr int kMaxPhysicsSubsteps = 8;

  // Runs one frame of `dt` real seconds (negative or NaN counts as 0).
  static void Tick(float dt);

  static void SetInputHook(InputHook hook);
  static void SetPhysicsStepHook(PhysicsStepHook hook);
  static void SetRenderHook(RenderHook hook);
  // Stage 8 callbacks, run in the order added. Returns a handle for removal.
  static int AddDispatcherStage(DispatcherStage drain);
  static void RemoveDispatcherStage(int handle);

  // Physics substeps run by the last Tick.
  static int lastPhysicsSubsteps();
  // The scaled time not yet stepped by physics (a replay resumes a run with it).
  static double physicsAccumulator();
  static void SetPhysicsAccumulator(double seconds);

  // End of the run: destroys every object, persistent ones too.
  static void Shutdown();
  // Shutdown, then a fresh start: tasks, hooks, dispatcher stages, pending
  // loads and Time are cleared and a new run begins (registered scenes and
  // templates stay). Tests call it between cases.
  static void Reset();
  // Counts runs; Reset starts a new one.
  static uint64_t runId();
};

}  // namespace engine
