// The manual clock moved on one thread while others read it, as in a
// headless run whose HTTP workers log and report: every read is a value the
// clock really held, never a torn or stale-beyond-order one.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/clock.h"

namespace {

TEST(ManualClockThreads, ReadersSeeOnlyValuesTheClockHeld) {
  constexpr int kSteps = 20000;
  engine::ManualClock clock(1000);
  std::atomic<bool> done{false};
  std::vector<std::thread> readers;
  std::atomic<int> bad{0};
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      double last = 0.0;
      int64_t lastUnix = 1000;
      while (!done.load()) {
        const double now = clock.RealSeconds();
        const int64_t unix = clock.UnixSeconds();
        // Steps of 0.25 s are exact in double: any other value was torn.
        if (now < last || now != std::floor(now * 4.0) / 4.0 || unix < lastUnix) ++bad;
        last = now;
        lastUnix = unix;
      }
    });
  }
  for (int i = 0; i < kSteps; ++i) clock.Advance(0.25);
  done = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(clock.RealSeconds(), kSteps * 0.25);
  EXPECT_EQ(clock.UnixSeconds(), 1000 + kSteps / 4);
}

}  // namespace
