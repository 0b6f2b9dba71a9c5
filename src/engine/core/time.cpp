#include "engine/core/time.h"

#include <chrono>

namespace engine {
namespace {
SystemClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}
Clock* g_clock = nullptr;
}  // namespace

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::time = 0.0f;
float Time::unscaledTime = 0.0f;
float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 1.0f / 120.0f;
int Time::frameCount = 0;

Clock& Time::clock() { return g_clock ? *g_clock : DefaultClock(); }
void Time::SetClock(Clock* clock) { g_clock = clock; }

int64_t Time::UnixMillis() {
  const Clock& now = clock();
  // The clock interface has whole seconds only; on the real clock read the
  // system time directly for milliseconds. A test clock gives exact seconds.
  if (dynamic_cast<const SystemClock*>(&now)) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  return now.UnixSeconds() * 1000;
}

// Leaves the installed clock in place; only SetClock(nullptr) brings the system clock back.
void Time::Reset() {
  deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
  timeScale = 1.0f;
  fixedDeltaTime = 1.0f / 120.0f;
  frameCount = 0;
}

}  // namespace engine
