/*
 * Exercises ReportSender with a poster that answers on command and a clock moved by hand. Enqueue
 * puts a report in the queue, a Pump hands it to the poster, and it leaves once delivered or
 * refused; a failure puts it back if there is room. A delivery or refusal starts the next report
 * by itself. After a failure one pump has to start the back-off, and another, once the delay is
 * over, posts again.
 */
#include <gtest/gtest.h>

#include "analytics/report_sender.h"
#include "analytics_fixture.h"
#include "engine/core/log_capture.h"

namespace analytics_test {
namespace {

using OrvoGames::Net::PostOutcome;
using OrvoGames::Net::ReportPost;
using OrvoGames::Net::ReportSender;

ReportPost Post(const std::string& body) { return ReportPost{"https://reports.test/event", body, 5000}; }

class ReportSenderTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    sender.SetPostFunction(poster.Function());
  }
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    for (const ReportPost& p : poster.posts()) out.push_back(p.body);
    return out;
  }
  FakePoster poster;
  // The queue limit is three, so a fourth waiting report overflows it.
  ReportSender sender{"test", 3};
};

TEST_F(ReportSenderTest, PostsOneAtATimeInOrder) {
  sender.Enqueue(Post("a"));
  sender.Enqueue(Post("b"));
  sender.Enqueue(Post("c"));
  EXPECT_EQ(poster.pendingCount(), 0);  // the main thread's reports wait for the frame's pump
  sender.Pump();
  EXPECT_EQ(poster.pendingCount(), 1);
  // The report being posted still counts as queued until it is answered.
  EXPECT_EQ(sender.queued(), 3u);
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(sender.delivered(), 3u);
  EXPECT_EQ(sender.queued(), 0u);
  EXPECT_FALSE(sender.inFlight());
}

TEST_F(ReportSenderTest, FailedReportIsKeptAndRetriedAfterTheBackoff) {
  sender.Enqueue(Post("a"));
  sender.Enqueue(Post("b"));
  sender.Pump();
  poster.CompleteAll(PostOutcome::Failed);
  EXPECT_TRUE(sender.backingOff());
  EXPECT_EQ(sender.queued(), 2u);
  sender.Pump();  // starts the back-off: 1 s with jitter, 0.5 s at least
  clock.Advance(0.49);
  sender.Pump();
  EXPECT_EQ(poster.posts().size(), 1u);
  // 0.49 + 0.52 = 1.01 s, past the longest first delay of 1 s.
  clock.Advance(0.52);
  sender.Pump();
  ASSERT_EQ(poster.posts().size(), 2u);
  EXPECT_EQ(poster.posts()[1].body, "a");
  // The back-off doubles while the endpoint stays down: 1 s to 2 s.
  poster.CompleteAll(PostOutcome::Failed);
  sender.Pump();
  clock.Advance(0.99);
  sender.Pump();
  EXPECT_EQ(poster.posts().size(), 2u);
  // 0.99 + 1.02 = 2.01 s, past the longest second delay of 2 s.
  clock.Advance(1.02);
  sender.Pump();
  EXPECT_EQ(poster.posts().size(), 3u);
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"a", "a", "a", "b"}));
  EXPECT_EQ(sender.delivered(), 2u);
}

TEST_F(ReportSenderTest, EnqueueDuringTheBackoffWaitsForIt) {
  sender.Enqueue(Post("a"));
  sender.Pump();
  poster.CompleteAll(PostOutcome::Failed);
  sender.Pump();
  sender.Enqueue(Post("b"));
  EXPECT_EQ(poster.posts().size(), 1u);
  EXPECT_EQ(sender.queued(), 2u);
}

TEST_F(ReportSenderTest, FullQueueDropsTheOldestAndSaysHowManyOnceDelivering) {
  engine::LogCapture log;
  sender.Enqueue(Post("a"));
  sender.Pump();
  poster.CompleteAll(PostOutcome::Failed);  // endpoint down: "a" waits again
  // "a", "b" and "c" fill the three places, then "d" pushes out "a" and "e" pushes out "b".
  for (const char* body : {"b", "c", "d", "e"}) sender.Enqueue(Post(body));
  EXPECT_EQ(sender.queued(), 3u);
  EXPECT_EQ(sender.dropped(), 2u);
  // Two drops give one warning; the total is logged later, when posts are delivered again.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "queue full"), 1);
  sender.Pump();
  clock.Advance(1.0);
  sender.Pump();
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "test: 2 reports were dropped"), 1);
}

TEST_F(ReportSenderTest, FailedReportWhoseRoomWasTakenIsDropped) {
  sender.Enqueue(Post("a"));
  sender.Pump();
  // With "a" in flight these three fill the queue, so when it fails there is no room to take it
  // back.
  for (const char* body : {"b", "c", "d"}) sender.Enqueue(Post(body));
  poster.CompleteAll(PostOutcome::Failed);
  EXPECT_EQ(sender.dropped(), 1u);
  EXPECT_EQ(sender.queued(), 3u);
}

TEST_F(ReportSenderTest, RefusedReportIsDroppedAndTheNextGoes) {
  engine::LogCapture log;
  sender.Enqueue(Post("bad"));
  sender.Enqueue(Post("good"));
  sender.Pump();
  poster.CompleteAll(PostOutcome::Refused);
  EXPECT_FALSE(sender.backingOff());
  // No pump comes in between: the refusal itself started "good".
  poster.CompleteAll(PostOutcome::Delivered);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"bad", "good"}));
  EXPECT_EQ(sender.delivered(), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "refused"), 1);
}

TEST_F(ReportSenderTest, PostThatCannotStartCountsAsAFailure) {
  // The poster now declines to start, which the sender treats like a failed answer: the report
  // stays queued and the back-off applies.
  poster.refuseToStart(true);
  sender.Enqueue(Post("a"));
  sender.Pump();
  EXPECT_TRUE(sender.backingOff());
  EXPECT_EQ(sender.queued(), 1u);
  poster.refuseToStart(false);
  sender.Pump();
  clock.Advance(1.0);
  sender.Pump();
  EXPECT_EQ(poster.posts().size(), 1u);
}

TEST_F(ReportSenderTest, CompletionAfterResetIsIgnored) {
  sender.Enqueue(Post("a"));
  sender.Pump();
  // Reset forgets the post in flight, so "b" can start while "a" is still unanswered at the
  // poster.
  sender.Reset();
  sender.Enqueue(Post("b"));
  sender.Pump();
  EXPECT_EQ(poster.posts().size(), 2u);
  poster.CompleteAll(PostOutcome::Delivered);  // completes both; only "b" counts
  EXPECT_EQ(sender.delivered(), 1u);
  EXPECT_EQ(sender.queued(), 0u);
}

}  // namespace
}  // namespace analytics_test
