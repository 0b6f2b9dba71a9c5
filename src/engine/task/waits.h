#pragma once
// What a task can co_await. Every wait lasts at least until the next frame's
// task stage; the time waits end in the first task stage at which their clock
// has reached the end time.
// - WaitForSeconds: scaled time (Time::time); stands still while timeScale is 0.
// - WaitForSecondsRealtime: unscaled time (Time::unscaledTime); runs on at timeScale 0.
// - NextFrame: the next frame's task stage.
// - WaitUntil / WaitWhile: checked once per task stage.

#include <functional>
#include <utility>

#include "engine/task/task.h"

namespace engine {

struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
