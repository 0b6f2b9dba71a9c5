#pragma once
// A clock that holds still within a frame: the window sets it from the
// system clock at each frame's start (a recorder notes the values), a replay
// sets it to the recorded ones. Local time is the wall clock plus the
// recorded zone offset, so a replay shows the same dates on any machine.

#include <cstdint>

#include "engine/core/clock.h"

namespace replay {

struct FrameTime {
  float dt = 0.0f;         // the frame's step
  double real = 0.0;       // monotonic seconds at the frame's start
  int64_t unix = 0;        // wall-clock seconds at the frame's start
  int32_t zoneOffset = 0;  // local time minus UTC, seconds
  bool operator==(const FrameTime&) const = default;
};

class FrameClock final : public engine::Clock {
 public:
  void Set(const FrameTime& t) { now_ = t; }
  const FrameTime& now() const { return now_; }

  double RealSeconds() const override { return now_.real; }
  int64_t UnixSeconds() const override { return now_.unix; }
  engine::LocalDateTime LocalNow() const override;

  // The system clock's values now, with `dt` as the step.
  static FrameTime Sample(const engine::Clock& source, float dt);

 private:
  FrameTime now_;
};

}  // namespace replay
