// Balance: the bot, playing as a person would, wins nearly every early level.
#include <gtest/gtest.h>

#include "autoplay_fixture.h"

namespace autoplay_test {
namespace {

TEST_F(AutoplayRun, BotWinsNinetyFivePercentOfTheFirstFiftyLevels) {
  const app::AutoplayResult r = Play(Options(50, 1, 0));
  ASSERT_FALSE(r.internalError);
  EXPECT_GE(r.won * 100, 95 * 50) << r.summary;
}

}  // namespace
}  // namespace autoplay_test
