// Retry waits: capped exponential growth with jitter, on the retry clock,
// without touching the game's random sequence.

#include "engine/net/retry_backoff.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace {

using engine::RetryBackoff;
using engine::RetryClock;

class RetryBackoffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::SetClock(&clock_);
    RetryClock::SeedJitter(7);
  }
  void TearDown() override {
    // The second test installs a clock that is local to its body and already gone here, so the
    // retry clock must drop its pointer to it.
    RetryClock::Install(nullptr);
    engine::Time::SetClock(nullptr);
  }
  engine::ManualClock clock_;
};

TEST_F(RetryBackoffTest, WaitsDoubleWithJitterUpToTheCap) {
  RetryBackoff backoff(1.0, 30.0);
  // Doubling from 1 would reach 32 at the sixth failure, so the cap of 30 takes over there. Each
  // wait may fall anywhere from half its entry to the whole: the third lies in 2 to 4.
  const double full[] = {1, 2, 4, 8, 16, 30, 30, 30, 30, 30};
  for (const double d : full) {
    const double wait = backoff.Failure();
    EXPECT_GE(wait, d / 2) << d;
    EXPECT_LE(wait, d) << d;
  }
  EXPECT_EQ(backoff.failures(), 10);
  backoff.Success();
  EXPECT_TRUE(backoff.Ready());
  EXPECT_LE(backoff.Failure(), 1.0);
}

TEST_F(RetryBackoffTest, ReadyOnlyOnceTheWaitIsOverOnTheRetryClock) {
  RetryBackoff backoff(4.0, 60.0);
  EXPECT_TRUE(backoff.Ready());
  const double wait = backoff.Failure();
  EXPECT_FALSE(backoff.Ready());
  // Stops 0.01 short of the end, then goes 0.01 past it.
  clock_.Advance(wait - 0.01);
  EXPECT_FALSE(backoff.Ready());
  clock_.Advance(0.02);
  EXPECT_TRUE(backoff.Ready());

  // With another clock installed (the program's wall clock) the engine's
  // clock racing ahead changes nothing.
  engine::ManualClock wall;
  RetryClock::Install(&wall);
  backoff.Failure();
  clock_.Advance(1000.0);
  EXPECT_FALSE(backoff.Ready());
  // This is the second failure in a row, so the full wait is 8 and jitter can only shorten it.
  wall.Advance(8.0);
  EXPECT_TRUE(backoff.Ready());
}

TEST_F(RetryBackoffTest, JitterIsSeededAndLeavesTheGameRandomAlone) {
  auto draws = [] {
    RetryClock::SeedJitter(3);
    // With base and cap equal there is no growth, so differences between waits come from jitter
    // alone.
    RetryBackoff backoff(1.0, 1.0);
    std::vector<double> waits;
    for (int i = 0; i < 5; ++i) waits.push_back(backoff.Failure());
    return waits;
  };
  engine::Random::Seed(11);
  const float before = engine::Random::Value();
  engine::Random::Seed(11);
  const std::vector<double> first = draws();
  // Matches only if the five failures drew nothing from the game's sequence.
  EXPECT_EQ(engine::Random::Value(), before);
  EXPECT_EQ(draws(), first);
  // Jitter spreads the waits.
  EXPECT_NE(first[0], first[1]);
}

}  // namespace
