#pragma once
// A fresh in-memory preferences store, the profile statics at their
// defaults, a manual clock, and table functions the test controls.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/clock.h"
#include "profile/profile.h"

namespace profile_test {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // 2026-03-14 10:20:30 in the clock's local time (UTC).
  engine::ManualClock clock{1773483630};
  int spiritMax = 5;
  // Level table cells by (row, column); absent cells read as 0.
  std::map<std::pair<int, std::string>, int> levelCells;
  int currencyRefreshes = 0;
  int levelLooks = 0;
  int skinListRebuilds = 0;
};

}  // namespace profile_test
