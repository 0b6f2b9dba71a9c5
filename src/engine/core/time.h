#pragma once
// Frame time as the game sees it. The frame loop updates these values once per
// Tick; everything else only reads them. Real time and dates come from the
// installed Clock (a SystemClock unless a test installs a ManualClock).

#include <cstdint>

#include "engine/core/clock.h"

namespace engine {

class Time {
 public:
  static Clock& clock();
  // nullptr restores the system clock. The caller keeps ownership.
  static void SetClock(Clock* clock);

  static float deltaTime;          // scaled seconds of this frame
  static float unscaledDeltaTime;  // real seconds of this frame
  static float time;               // scaled seconds since start
  static float unscaledTime;       // real seconds since start
  static float timeScale;          // 0 pauses scaled time and physics
  static float fixedDeltaTime;     // physics step, 1/120 s
  static int frameCount;

  // Milliseconds since 1970-01-01 UTC on the installed clock (whole seconds
  // on a ManualClock, the system time's milliseconds on the real one).
  static int64_t UnixMillis();

  // Back to the start-of-process values (tests).
  static void Reset();
};

}  // namespace engine
