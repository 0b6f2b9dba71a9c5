#pragma once
// SetStart / SetEnd of the performance recorder around the frame steps of
// the ball, the camera and the controllers; empty while no recorder listens.

#include <functional>

namespace ball {

struct PerfMarks {
  static inline std::function<void(const char* name)> start;
  static inline std::function<void(const char* name, double milliseconds)> end;
};

}  // namespace ball
