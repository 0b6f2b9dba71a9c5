#pragma once
// Holds frames to the game's frame-rate target when vsync alone does not
// (fast displays, vsync refused). Reads time from the engine clock and
// waits through an injectable sleeper, so tests drive it by hand.

#include <functional>

#include "engine/core/clock.h"

namespace ringfall::app {

class FramePacer {
 public:
  using Sleeper = std::function<void(double seconds)>;

  // `targetFps` of 0 or less: no cap.
  explicit FramePacer(const engine::Clock& clock, Sleeper sleeper = {});

  void SetTargetFps(int targetFps);
  int targetFps() const { return targetFps_; }

  // Call once per frame after presenting: waits until the next frame is due.
  // Returns the seconds waited.
  double Wait();

 private:
  const engine::Clock& clock_;
  Sleeper sleep_;
  int targetFps_ = 60;
  double next_ = -1.0;  // when the next frame is due; < 0: not started
};

}  // namespace ringfall::app
