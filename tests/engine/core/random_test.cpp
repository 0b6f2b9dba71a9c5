/*
 * Checks that a seed fixes the sequence of draws and that ranges keep their bounds.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SameSeedReplaysSameDraws) {
  engine::Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 16; ++i) first.push_back(engine::Random::Range(0, 1000));
  engine::Random::Seed(42);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(first[i], engine::Random::Range(0, 1000));
}

TEST(Random, RangesStayInBounds) {
  engine::Random::Seed(7);
  for (int i = 0; i < 10000; ++i) {
    // The upper bound is left out for integers, giving -3 to 3, but allowed for floats.
    const int n = engine::Random::Range(-3, 4);
    EXPECT_GE(n, -3);
    EXPECT_LT(n, 4);
    const float f = engine::Random::Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // A reversed range gives its first argument, as an empty one does.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

}  // namespace
