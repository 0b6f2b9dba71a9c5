// Balance: the bot, playing as a person would, wins nearly every early level.
#include <gtest/gtest.h>

#include "autoplay_fixture.h"

namespace autoplay_test {
namespace {

TEST_F(AutoplayRun, BotWinsNinetyFivePercentOfTheFirstFiftyLevels) {
  const ringfall::app::AutoplayResult r = Play(Options(50, 1, 0));
  ASSERT_FALSE(r.internalError);
  EXPECT_GE(r.won * 100, 95 * 50) << r.summary;
}

// The curve's start as a new player meets it: nothing deadly on levels 1
// and 2, a first death on 3 to 8, and most of those levels still won.
TEST_F(AutoplayRun, ANewPlayerMeetsTheFirstDeathOnLevelsThreeToEight) {
  ringfall::app::CliOptions options = Options(8, 3, 0);
  options.botSkill = 0.3f;
  const ringfall::app::AutoplayResult r = Play(options);
  ASSERT_FALSE(r.internalError);
  ASSERT_EQ(r.deathsPerLevel.size(), 8u) << r.summary;
  EXPECT_EQ(r.deathsPerLevel[0] + r.deathsPerLevel[1], 0) << r.summary;
  int later = 0;
  for (size_t i = 2; i < 8; ++i) later += r.deathsPerLevel[i];
  EXPECT_GT(later, 0) << r.summary;
  EXPECT_GE(r.won, 6) << r.summary;
}

}  // namespace
}  // namespace autoplay_test
