/*
 * Logs errors through the engine's log and checks which reports reach the fixture's error poster,
 * with what text and when. An error logged on the main thread is queued as a report; the next
 * ErrorReport::Pump starts its post, and completing that post starts the one behind it.
 * Installation and switches are static state, so SetUp installs and publishes them before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics/error_report.h"
#include "analytics/tracking_switches.h"
#include "analytics_fixture.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/device/device.h"

namespace analytics_test {
namespace {

using engine::Log;
using engine::LogType;
using OrvoGames::Net::ErrorReport;
using OrvoGames::Net::PostOutcome;
using OrvoGames::Tracking::TrackingSwitches;

class ErrorReportTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    engine::Device::SetDeviceUniqueIdentifier("device-0001");
    clock.SetLocal({2026, 3, 4, 5, 6, 7});
    ErrorReport::Install();
    TrackingSwitches::Publish({.openErrorReport = true});
  }
  // Lets each error stand apart from the last one.
  void Later() { clock.Advance(1.0); }
  // The frame's pump, which starts what the main thread queued.
  static void Pump() { ErrorReport::Pump(); }
  // The endpoint takes every report, one after the other.
  void DeliverAll() {
    Pump();
    // Posts go out one at a time and completing one starts the next, so this runs until nothing is
    // pending.
    while (errorPosts.CompleteAll(PostOutcome::Delivered) > 0) {
    }
  }
};

TEST_F(ErrorReportTest, ReportTextHasTheDeviceHeaderTimeConditionAndTrace) {
  Log::Exception("division by zero", "at Main()\nat Run()");
  Pump();
  const auto posts = errorPosts.posts();
  ASSERT_EQ(posts.size(), 1u);
  const auto& post = posts[0];
  EXPECT_EQ(post.url, "https://reports.test/MusicError");
  EXPECT_EQ(post.timeoutMs, 5000);
  const std::string expected = "APPIdentifier:" + engine::Device::packageId() +
                               "\nAppVersion:" + engine::Device::appVersion() +
                               "\nUDID:device-0001\nIDFA:" + engine::Device::deviceUniqueIdentifier() +
                               "\nTime:2026-03-04 05:06:07\nErrorCondition:division by zero"
                               "\nErrorStackTraceat Main()\nat Run()\n";
  EXPECT_EQ(errorPosts.payloads()[0], expected);
}

TEST_F(ErrorReportTest, OnlyErrorsAndExceptionsAreReported) {
  Log::Info("hello");
  // A second between entries keeps them clear of the tenth-of-a-second hold, so a missing report
  // comes down to its level alone.
  Later();
  Log::Warning("careful");
  Later();
  Log::Error("broken");
  Later();
  Log::Exception("thrown");
  DeliverAll();
  ASSERT_EQ(errorPosts.payloads().size(), 2u);
  EXPECT_NE(errorPosts.payloads()[0].find("ErrorCondition:broken\n"), std::string::npos);
  EXPECT_NE(errorPosts.payloads()[1].find("ErrorCondition:thrown\n"), std::string::npos);
}

TEST_F(ErrorReportTest, NothingIsReportedUntilPublishedAndSwitchedOn) {
  TrackingSwitches::Unpublish();
  Log::Error("before publication");
  Later();
  TrackingSwitches::Publish({.openErrorReport = false, .openDataTracker = true});
  Log::Error("switched off");
  Later();
  Pump();
  EXPECT_TRUE(errorPosts.posts().empty());
  TrackingSwitches::Publish({.openErrorReport = true});
  Log::Error("now");
  DeliverAll();
  // One post means the two earlier errors were discarded, not kept until reporting was switched
  // on.
  EXPECT_EQ(errorPosts.posts().size(), 1u);
}

TEST_F(ErrorReportTest, ErrorsCloserThanATenthOfASecondAreHeldBackAndSummarised) {
  Log::Error("first");
  // At 0.05 s the second error is inside the 0.1 s window and is held back; the third, at 0.25 s,
  // is outside it and goes.
  clock.Advance(0.05);
  Log::Error("second");
  clock.Advance(0.2);
  Log::Error("third");
  DeliverAll();
  ASSERT_EQ(errorPosts.payloads().size(), 2u);
  EXPECT_NE(errorPosts.payloads()[1].find("ErrorCondition:third\n"), std::string::npos);
  // The summary needs no new error: once enough time has passed, a pump sends it.
  clock.Advance(60.0);
  DeliverAll();
  ASSERT_EQ(errorPosts.payloads().size(), 3u);
  EXPECT_NE(errorPosts.payloads()[2].find("ErrorCondition:1 more error was not reported"), std::string::npos);
}

TEST_F(ErrorReportTest, LogNeverShowsTheReportOrTheDeviceIds) {
  engine::LogCapture log;
  Log::Error("broken");
  Pump();
  ASSERT_EQ(errorPosts.posts().size(), 1u);
  EXPECT_EQ(log.Count(LogType::Info, "错误日志汇报:"), 1);
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find("device-0001"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(engine::Device::deviceUniqueIdentifier()), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("APPIdentifier"), std::string::npos) << line.message;
  }
}

TEST_F(ErrorReportTest, InstallLogsOnceAndUninstallStopsReports) {
  // SetUp has already installed the reporting, so it is removed first to let the capture see the
  // line of a fresh installation.
  ErrorReport::Uninstall();
  engine::LogCapture log;
  ErrorReport::Install();
  ErrorReport::Install();
  EXPECT_EQ(log.Count(LogType::Info, "错误日志汇报系统初始化"), 1);
  // One Uninstall undoes both Install calls; they are not counted.
  ErrorReport::Uninstall();
  Log::Error("unheard");
  Pump();
  EXPECT_TRUE(errorPosts.posts().empty());
}

TEST_F(ErrorReportTest, LongReportUsesTheLengthPrefixedFrame) {
  // An empty report measures the fixed text, so the padded condition brings the payload to exactly
  // 40000 bytes.
  const std::string header = ErrorReport::BuildReport("", "");
  const std::string condition(40000 - header.size(), 'x');
  Log::Error(condition);
  Pump();
  const auto posts = errorPosts.posts();
  ASSERT_EQ(posts.size(), 1u);
  const std::string& body = posts[0].body;
  // The long framing adds 8 bytes: two zeros, a big-endian length and two closing zeros. The
  // length is that of the whole body, 40008, or 0x9C48.
  ASSERT_EQ(body.size(), 40008u);
  EXPECT_EQ(body.substr(0, 6), std::string("\0\0\0\0\x9C\x48", 6));
  EXPECT_EQ(body.substr(40006), std::string(2, '\0'));
}

}  // namespace
}  // namespace analytics_test
