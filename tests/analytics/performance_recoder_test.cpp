#include <gtest/gtest.h>

#include "analytics/performance_recoder.h"
#include "analytics_fixture.h"
#include "engine/core/log_capture.h"

namespace analytics_test {
namespace {

using engine::LogType;

class PerformanceRecoderTest : public AnalyticsTest {};

TEST_F(PerformanceRecoderTest, RoundIsLoggedWhenANameComesBackAndOnlySlowSteps) {
  engine::LogCapture log;
  PerformanceRecoder::SetStart("mc");
  PerformanceRecoder::SetEnd("mc", 63);
  PerformanceRecoder::SetStart("Base");
  PerformanceRecoder::SetEnd("Base", 49);
  PerformanceRecoder::SetStart("UI");
  PerformanceRecoder::SetEnd("UI", 50);
  EXPECT_EQ(log.Count(LogType::Info, "ms"), 0);
  PerformanceRecoder::SetStart("mc");  // a full round measured
  EXPECT_EQ(log.Count(LogType::Info, "<mc> : 63 ms"), 1);
  EXPECT_EQ(log.Count(LogType::Info, "<UI> : 50 ms"), 1);
  EXPECT_EQ(log.Count(LogType::Info, "<Base>"), 0);
  EXPECT_TRUE(PerformanceRecoder::datas().empty());  // the name is not added this time
  // The end of that step stores its time again, so the next start reports it.
  PerformanceRecoder::SetEnd("mc", 70);
  PerformanceRecoder::SetStart("mc");
  EXPECT_EQ(log.Count(LogType::Info, "<mc> : 70 ms"), 1);
}

}  // namespace
}  // namespace analytics_test
