/*
 * Turns a run of failures into growing, randomised waits and lets tasks sleep through them.
 * Failure sets a deadline on the retry clock, Ready compares against it, and Success clears both
 * count and deadline. The clock pointer and the jitter source are shared by the whole process.
 */
#include "engine/net/retry_backoff.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/task/waits.h"

namespace engine {
namespace {

std::atomic<const Clock*> g_clock{nullptr};

struct Jitter {
  std::mutex mutex;
  std::mt19937_64 random{1};
};

Jitter& jitter() {
  static Jitter* j = new Jitter();  // used from worker threads until exit
  return *j;
}

double UnitDraw() {
  std::lock_guard lock(jitter().mutex);
  return std::uniform_real_distribution<double>(0.0, 1.0)(jitter().random);
}

}  // namespace

double RetryClock::Now() {
  const Clock* clock = g_clock.load(std::memory_order_acquire);
  return clock ? clock->RealSeconds() : Time::clock().RealSeconds();
}

bool RetryClock::Installed() { return g_clock.load(std::memory_order_acquire) != nullptr; }

void RetryClock::Install(const Clock* clock) { g_clock.store(clock, std::memory_order_release); }

void RetryClock::SeedJitter(uint64_t seed) {
  std::lock_guard lock(jitter().mutex);
  jitter().random.seed(seed);
}

double RetryBackoff::Failure() {
  ++failures_;
  // With first 2 and cap 30, the third failure gives 2 * 4 = 8, so the wait lies between 4 and 8.
  // The limit of 60 keeps ldexp finite however long the failures go on.
  const double full = std::min(cap_, first_ * std::ldexp(1.0, std::min(failures_ - 1, 60)));
  const double wait = full * (0.5 + 0.5 * UnitDraw());
  retryAt_ = RetryClock::Now() + wait;
  return wait;
}

void RetryBackoff::Success() {
  failures_ = 0;
  retryAt_ = -1.0e18;
}

bool RetryBackoff::Ready() const { return RetryClock::Now() >= retryAt_; }

void WaitForRetry::await_suspend(Task::Handle h) const {
  if (RetryClock::Installed()) {
    const double until = RetryClock::Now() + seconds;
    // Each poll reads the retry clock again, while the deadline is captured by value because this
    // function's locals are gone by then.
    WaitUntil wait{[until] { return RetryClock::Now() >= until; }};
    wait.await_suspend(h);
  } else {
    WaitForSecondsRealtime{static_cast<float>(seconds)}.await_suspend(h);
  }
}

}  // namespace engine
