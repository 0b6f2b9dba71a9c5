/*
 * Holds the frame-time values and the pointer to a replacement clock as plain statics with no
 * locking, so access belongs on one thread.
 */
#include "engine/core/time.h"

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

// Leaves the installed clock in place; only SetClock(nullptr) brings the system clock back.
void Time::Reset() {
  deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
  timeScale = 1.0f;
  fixedDeltaTime = 1.0f / 120.0f;
  frameCount = 0;
}

}  // namespace engine
