/*
 * Feeds ErrorBurstLimit explicit times in seconds, so neither a clock nor the engine is needed.
 * The cases cover the spacing between errors, the cap per window, and the count of held-back
 * errors, which comes out either through TakeDueSummary or with the next OnError decision.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analytics/error_burst_limit.h"

namespace analytics_test {
namespace {

using OrvoGames::Net::ErrorBurstLimit;

struct SpacingCase {
  double gap;
  bool secondReported;
};

class ErrorSpacingTest : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(ErrorSpacingTest, SecondErrorIsReportedOnlyWhenFarEnoughFromTheFirst) {
  ErrorBurstLimit limit;
  EXPECT_TRUE(limit.OnError(10.0).report);
  EXPECT_EQ(limit.OnError(10.0 + GetParam().gap).report, GetParam().secondReported);
}

// The gaps close in on the 0.1 s limit from both sides.
INSTANTIATE_TEST_SUITE_P(Gaps, ErrorSpacingTest,
                         ::testing::Values(SpacingCase{0.05, false}, SpacingCase{0.0999, false},
                                           SpacingCase{0.101, true}, SpacingCase{0.2, true}));

TEST(ErrorBurstLimitTest, HeldBackErrorStillMovesTheLastErrorTime) {
  ErrorBurstLimit limit;
  EXPECT_TRUE(limit.OnError(0.0).report);
  EXPECT_FALSE(limit.OnError(0.08).report);
  EXPECT_FALSE(limit.OnError(0.16).report);  // 0.16 s after the first, but 0.08 s after the last
  // 0.30 is 0.14 s after the held-back error at 0.16, so it is far enough away.
  EXPECT_TRUE(limit.OnError(0.30).report);
  EXPECT_EQ(limit.heldBack(), 2u);
}

TEST(ErrorBurstLimitTest, AtMostTheCapPerMinuteThenOneSummary) {
  ErrorBurstLimit limit;
  int reported = 0;
  for (int i = 0; i < 100; ++i) {  // one error every 0.5 s for 50 s
    const auto d = limit.OnError(i * 0.5);
    reported += d.report ? 1 : 0;
    EXPECT_EQ(d.summaryOf, 0u);
  }
  EXPECT_EQ(reported, ErrorBurstLimit::kMaxPerWindow);
  EXPECT_EQ(limit.TakeDueSummary(59.9), 0u);
  // Of 100 errors 10 were reported, which leaves 90 for the summary; asking again yields 0.
  EXPECT_EQ(limit.TakeDueSummary(60.0), 90u);
  EXPECT_EQ(limit.TakeDueSummary(61.0), 0u);
  EXPECT_TRUE(limit.OnError(70.0).report);  // a new window
}

TEST(ErrorBurstLimitTest, ErrorInANewWindowBringsTheSummaryAlong) {
  ErrorBurstLimit limit;
  // Errors at 0 to 11 s: ten pass and two are held back.
  for (int i = 0; i < 12; ++i) limit.OnError(i * 1.0);
  const auto d = limit.OnError(61.0);
  EXPECT_EQ(d.summaryOf, 2u);
  EXPECT_TRUE(d.report);
}

}  // namespace
}  // namespace analytics_test
