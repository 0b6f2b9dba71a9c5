/*
 * Checks date conversion in both directions, a manual clock that moves only through Advance and
 * SetLocal, and engine time that follows whichever clock is installed.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, CivilDatesRoundTrip) {
  struct Case {
    engine::LocalDateTime t;
    int64_t unix;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{2000, 2, 29, 12, 30, 15}, 951827415},
      {{2026, 12, 31, 23, 59, 59}, 1798761599},
      {{1969, 12, 31, 23, 59, 59}, -1},
  };
  // The last case, -1, is one second before the epoch and must land in 1969 rather than round
  // towards zero.
  for (const Case& c : cases) {
    EXPECT_EQ(engine::UnixFromCivilUtc(c.t), c.unix);
    EXPECT_EQ(engine::CivilFromUnixUtc(c.unix), c.t);
  }
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  engine::ManualClock clock;
  EXPECT_EQ(clock.RealSeconds(), 0.0);
  clock.Advance(86400.5);
  EXPECT_DOUBLE_EQ(clock.RealSeconds(), 86400.5);
  // The default start is midnight on 1 January 2026; the extra half second is dropped from the
  // local time.
  EXPECT_EQ(clock.LocalNow(), (engine::LocalDateTime{2026, 1, 2, 0, 0, 0}));
  clock.SetLocal({2027, 3, 4, 5, 6, 7});
  EXPECT_EQ(clock.LocalNow(), (engine::LocalDateTime{2027, 3, 4, 5, 6, 7}));
}

}  // namespace

#include "engine/core/time.h"

namespace {

TEST(Clock, UnixMillisFollowsTheInstalledClock) {
  engine::ManualClock clock(1577836800);  // 2020-01-01 00:00:00 UTC
  engine::Time::SetClock(&clock);
  EXPECT_EQ(engine::Time::UnixMillis(), 1577836800000);
  clock.Advance(86400.0);
  EXPECT_EQ(engine::Time::UnixMillis(), 1577836800000 + 86400000);
  // The clock is a local object, so it is uninstalled before it goes out of scope; null brings
  // back the real clock.
  engine::Time::SetClock(nullptr);
  // The real clock gives milliseconds near the system's seconds.
  const int64_t seconds = engine::Time::clock().UnixSeconds();
  const int64_t millis = engine::Time::UnixMillis();
  EXPECT_GE(millis / 1000, seconds);
  EXPECT_LE(millis / 1000, seconds + 2);
}

}  // namespace
