// The end of a run: what is queued goes out before the program exits,
// within a bounded wait, while an endpoint answers on its own thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "analytics/analytics.h"
#include "analytics/error_report.h"
#include "analytics/event_report.h"
#include "analytics_fixture.h"
#include "engine/core/log_capture.h"

namespace {

using OrvoGames::Net::PostOutcome;
using OrvoGames::Net::ReportPost;

class ReportFlush : public analytics_test::AnalyticsTest {
 protected:
  // An endpoint that answers every post on a thread of its own (each
  // report of a batch alike).
  void AnswerOnAThread(PostOutcome outcome) {
    OrvoGames::Net::EventReport::Instance().sender().SetPostFunction(
        [this, outcome](const ReportPost& post, OrvoGames::Net::PostDone done) {
          ++started_;
          OrvoGames::Net::PostReply reply(outcome);
          if (!post.batchIds.empty() && outcome == PostOutcome::Delivered) {
            reply.perReport.assign(post.batchIds.size(), outcome);
          }
          std::thread([done = std::move(done), reply] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            done(reply);
          }).detach();
          return true;
        });
  }
  std::atomic<int> started_{0};
};

TEST_F(ReportFlush, EveryQueuedEventIsDeliveredBeforeExit) {
  AnswerOnAThread(PostOutcome::Delivered);
  auto& events = OrvoGames::Net::EventReport::Instance();
  for (int i = 0; i < 24; ++i)
    events.SendEvent(R"({"eventName":"e)" + std::to_string(i) + R"(","userInfo":{},"parameters":{}})");
  EXPECT_EQ(events.sender().queued(), 24u);
  engine::LogCapture log;
  OrvoGames::Tracking::FinishReporting(std::chrono::milliseconds(2000));
  EXPECT_EQ(events.sender().delivered(), 24u);
  EXPECT_EQ(events.sender().queued(), 0u);
  EXPECT_LT(started_.load(), 24);  // in batches
  EXPECT_EQ(log.Count(engine::LogType::Warning, "not sent before exit"), 0);
}

TEST_F(ReportFlush, AnEndpointThatNeverTakesThemIsWaitedForOnlyBriefly) {
  AnswerOnAThread(PostOutcome::Failed);
  auto& events = OrvoGames::Net::EventReport::Instance();
  for (int i = 0; i < 3; ++i) events.SendEvent(R"({"eventName":"e","userInfo":{},"parameters":{}})");
  engine::LogCapture log;
  OrvoGames::Tracking::FinishReporting(std::chrono::milliseconds(30));
  EXPECT_EQ(events.sender().delivered(), 0u);
  EXPECT_EQ(events.sender().queued(), 3u);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "3 events and 0 error reports not sent before exit"), 1);
  // Wait out the answers still on their way before the fixture resets.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace
