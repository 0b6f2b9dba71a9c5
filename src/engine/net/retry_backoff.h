#pragma once
// How long a failed network step waits before it is tried again: capped
// exponential back-off with jitter, on the retry clock. The retry clock is
// the engine's clock unless the program installs the wall clock: a headless
// run's game clock races ahead of real time, and retries must not race with
// it. Jitter has its own random source, never the game's seeded one, so a
// retry never changes how a seed plays.

#include <cstdint>

#include "engine/task/task.h"

namespace engine {

class Clock;

class RetryClock {
 public:
  // Whether the program installed a clock (else the engine's is used).
  static bool Installed();
  // Seconds on the retry clock (monotonic).
  static double Now();
  // nullptr: the engine's clock (Time::clock()), the default.
  static void Install(const Clock* clock);
  // Seeds the jitter source (default 1).
  static void SeedJitter(uint64_t seed);
};

class RetryBackoff {
 public:
  RetryBackoff(double firstSeconds, double capSeconds) : first_(firstSeconds), cap_(capSeconds) {}

  // A failed attempt: the next one may start after a wait drawn from
  // [d/2, d], d = min(cap, first * 2^(failures-1)). Returns the wait.
  double Failure();
  // A success: the next failure waits the first delay again.
  void Success();
  // Whether an attempt may start now (no wait running).
  bool Ready() const;
  int failures() const { return failures_; }

 private:
  double first_;
  double cap_;
  int failures_ = 0;
  double retryAt_ = -1.0e18;
};

// A task's wait of `seconds` (a RetryBackoff's draw): on the installed
// retry clock, else on the frames' unscaled time as WaitForSecondsRealtime.
struct WaitForRetry {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
