#pragma once
// Times one frame step for the performance recorder: ball::PerfMarks::start when
// made, ball::PerfMarks::end with the elapsed wall-clock milliseconds when it goes
// out of scope. Nothing is measured while no recorder listens.

#include <chrono>

#include "ball/perf_marks.h"

class PerfScope {
 public:
  explicit PerfScope(const char* name) : name_(name), timed_(static_cast<bool>(ball::PerfMarks::end)) {
    if (timed_) started_ = std::chrono::steady_clock::now();
    if (ball::PerfMarks::start) ball::PerfMarks::start(name_);
  }
  ~PerfScope() {
    if (!timed_ || !ball::PerfMarks::end) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started_;
    ball::PerfMarks::end(name_, took.count());
  }
  PerfScope(const PerfScope&) = delete;
  PerfScope& operator=(const PerfScope&) = delete;

 private:
  const char* name_;
  bool timed_;
  std::chrono::steady_clock::time_point started_;
};
