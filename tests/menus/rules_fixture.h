#pragma once
// The meta-game rules on a fresh in-memory store: profile statics at their
// defaults, the shipped tables, a manual clock at 2026-03-14 10:20:30 and a
// fixed seed.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "profile/profile.h"

namespace menus_test {

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::ManualClock clock{1773483630};
};

}  // namespace menus_test
