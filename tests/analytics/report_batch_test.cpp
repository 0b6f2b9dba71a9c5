// Reports waiting together leave in batches within the batch limits; each
// report of a batch is settled on its own answer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "analytics/report_batch.h"
#include "analytics/report_frame.h"
#include "analytics/report_sender.h"
#include "analytics_fixture.h"
#include "engine/core/log_capture.h"

namespace analytics_test {
namespace {

using OrvoGames::Net::kMaxBatchBytes;
using OrvoGames::Net::kMaxBatchReports;
using OrvoGames::Net::PostOutcome;
using OrvoGames::Net::PostReply;
using OrvoGames::Net::ReadBatchReply;
using OrvoGames::Net::ReportPost;
using OrvoGames::Net::ReportSender;

ReportPost Report(const std::string& payload, const std::string& id) {
  return ReportPost{"https://reports.test/event", OrvoGames::Net::FrameReportBody(payload), 5000, 0, id};
}

std::string Id(int i) { return "id-" + std::to_string(i); }

// Drives a sender of its own, with 256 as its queue limit; the largest test queues 120 reports, so
// none is dropped for space.
class ReportBatchTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    sender.SetPostFunction(poster.Function());
  }
  // The running number is appended to the payload and used in the id, and it carries on across
  // calls, so reports stay distinct. A payload is therefore payloadBytes plus the digits of its
  // number.
  void Enqueue(int count, size_t payloadBytes = 10) {
    for (int i = 0; i < count; ++i, ++next_) {
      sender.Enqueue(Report(std::string(payloadBytes, 'p') + std::to_string(next_), Id(next_)));
    }
  }
  // The reports of each post, as counts.
  std::vector<size_t> PostSizes() const {
    // A report posted alone has no batchIds and counts as one.
    std::vector<size_t> sizes;
    for (const ReportPost& p : poster.posts()) sizes.push_back(p.batchIds.empty() ? 1 : p.batchIds.size());
    return sizes;
  }
  // Declared before the sender, so it is destroyed after the sender that was given its function.
  FakePoster poster;
  ReportSender sender{"test", 256};
  int next_ = 0;
};

TEST_F(ReportBatchTest, WaitingReportsLeaveInBatchesWithinTheLimits) {
  Enqueue(120);
  // All 120 wait before the first pump, so the first batch can fill up; each completion then
  // starts the next batch without another pump.
  sender.Pump();
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  EXPECT_EQ(PostSizes(), (std::vector<size_t>{50, 50, 20}));
  EXPECT_EQ(sender.delivered(), 120u);
  // Every payload once, in order, each under its own id.
  const std::vector<std::string> payloads = poster.payloads();
  ASSERT_EQ(payloads.size(), 120u);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(payloads[static_cast<size_t>(i)], std::string(10, 'p') + std::to_string(i));
  EXPECT_EQ(poster.posts()[1].batchIds.front(), Id(50));
  for (const ReportPost& p : poster.posts()) {
    EXPECT_LE(p.body.size(), kMaxBatchBytes);
    EXPECT_TRUE(p.reportId.empty());  // a batch's ids are inside it
    // A batch is plain JSON rather than a frame, and its reports stand in the same order as
    // batchIds.
    const nlohmann::json body = nlohmann::json::parse(p.body);
    for (size_t i = 0; i < p.batchIds.size(); ++i) EXPECT_EQ(body["reports"][i]["id"], p.batchIds[i]);
  }
}

TEST_F(ReportBatchTest, BigReportsFillABatchUpTo48KiBAndOnePastItGoesAlone) {
  // Each payload here is 10241 bytes: four make 40964 and fit in 49152, a fifth would make 51205.
  // So the nine leave as 4, 4 and 1, the last one alone because the 60 KiB report behind it cannot
  // join.
  Enqueue(9, 10 * 1024);
  Enqueue(1, 60 * 1024);
  Enqueue(1);
  sender.Pump();
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  EXPECT_EQ(PostSizes(), (std::vector<size_t>{4, 4, 1, 1, 1}));
  EXPECT_TRUE(poster.posts()[3].batchIds.empty());
  EXPECT_EQ(poster.posts()[3].reportId, Id(9));
  EXPECT_EQ(Unframe(poster.posts()[3].body).size(), 60 * 1024 + 1);
  // A lone report goes as a single report, as ever.
  EXPECT_TRUE(poster.posts()[4].batchIds.empty());
  // The bool works as 0 or 1: a lone report is allowed 61 KiB more, a batch nothing.
  for (const ReportPost& p : poster.posts()) EXPECT_LE(p.body.size(), kMaxBatchBytes + 61 * 1024 * p.batchIds.empty());
  EXPECT_EQ(sender.delivered(), 11u);
}

TEST_F(ReportBatchTest, EachReportOfABatchIsSettledOnItsOwnAnswer) {
  engine::LogCapture log;
  Enqueue(4);
  sender.Pump();
  ASSERT_EQ(PostSizes(), (std::vector<size_t>{4}));
  // Report 0 is done, 2 is refused and dropped, 1 and 3 go back to the queue.
  poster.CompleteAllWith([](size_t) {
    PostReply reply(PostOutcome::Delivered);
    reply.perReport = {PostOutcome::Delivered, PostOutcome::Failed, PostOutcome::Refused, PostOutcome::Failed};
    return reply;
  });
  EXPECT_EQ(sender.delivered(), 1u);
  EXPECT_EQ(sender.queued(), 2u);  // the two not kept wait, in their order
  EXPECT_TRUE(sender.backingOff());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "report refused by the endpoint, dropped"), 1);
  // The first pump starts the back-off; the second, after its time has passed, posts again.
  sender.Pump();
  clock.Advance(2.0);
  sender.Pump();
  ASSERT_EQ(poster.posts().size(), 2u);
  EXPECT_EQ(poster.posts()[1].batchIds, (std::vector<std::string>{Id(1), Id(3)}));

  // A whole failure, or an answer without one result per report, keeps them all.
  for (const PostReply& answer : {PostReply(PostOutcome::Failed), PostReply(PostOutcome::Delivered)}) {
    poster.CompleteAllWith([&answer](size_t) { return answer; });
    EXPECT_EQ(sender.queued(), 2u);
    EXPECT_TRUE(sender.backingOff());
    sender.Pump();
    clock.Advance(40.0);
    sender.Pump();
  }
  ASSERT_EQ(poster.posts().size(), 4u);
  EXPECT_EQ(poster.posts()[3].batchIds, (std::vector<std::string>{Id(1), Id(3)}));
  // CompleteAll gives a batch one outcome per report, which the bare Delivered reply above lacked;
  // 1 + 2 makes three delivered.
  poster.CompleteAll(PostOutcome::Delivered);
  EXPECT_EQ(sender.delivered(), 3u);
  EXPECT_EQ(sender.queued(), 0u);
}

TEST_F(ReportBatchTest, AnEndpointThatRefusesTheBatchFormGetsOneReportPerPost) {
  engine::LogCapture log;
  Enqueue(3);
  sender.Pump();
  ASSERT_EQ(PostSizes(), (std::vector<size_t>{3}));
  // Refusing the batch as a whole does not drop its reports: they stay queued and go out singly at
  // once, with no back-off.
  poster.CompleteAllWith([](size_t) { return PostReply(PostOutcome::Refused); });  // e.g. 400: not a frame
  EXPECT_EQ(log.Count(engine::LogType::Warning, "refused a batch, sending one report per post"), 1);
  EXPECT_FALSE(sender.backingOff());
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  EXPECT_EQ(PostSizes(), (std::vector<size_t>{3, 1, 1, 1}));
  EXPECT_EQ(poster.posts()[1].reportId, Id(0));
  EXPECT_EQ(sender.delivered(), 3u);
  Enqueue(2);
  sender.Pump();
  while (poster.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  // Four posts so far plus two; a batch of the new pair would have given five.
  EXPECT_EQ(PostSizes().size(), 6u);  // still one per post
}

// A reply counts only if it has one entry per id, in order, with a numeric status; ids may be left
// out but must match when present. 200 reads as Delivered and 400 as Refused, while 302, 429, 500,
// 503 and numbers outside the HTTP range read as Failed, which keeps the report for a retry.
TEST(ReportBatchReply, IsReadOnlyWhenItAnswersEachReportInOrder) {
  const std::vector<std::string> ids = {"a", "b", "c"};
  const struct {
    const char* reply;
    std::optional<std::vector<PostOutcome>> outcomes;
  } cases[] = {
      {R"({"results":[{"id":"a","status":200},{"id":"b","status":400,"error":"x"},{"id":"c","status":503}]})",
       std::vector<PostOutcome>{PostOutcome::Delivered, PostOutcome::Refused, PostOutcome::Failed}},
      {R"({"results":[{"status":200},{"status":429},{"status":500}]})",
       std::vector<PostOutcome>{PostOutcome::Delivered, PostOutcome::Failed, PostOutcome::Failed}},
      {R"({"results":[{"id":"a","status":200},{"id":"b","status":200}]})", std::nullopt},  // one missing
      {R"({"results":[{"id":"b","status":200},{"id":"a","status":200},{"id":"c","status":200}]})", std::nullopt},
      {R"({"results":[{"id":"a","status":"200"},{"id":"b","status":200},{"id":"c","status":200}]})", std::nullopt},
      {R"({"results":[{"id":"a","status":99999},{"id":"b","status":-1},{"id":"c","status":302}]})",
       std::vector<PostOutcome>{PostOutcome::Failed, PostOutcome::Failed, PostOutcome::Failed}},
      {R"({"results":{}})", std::nullopt},
      {R"([])", std::nullopt},
      {"", std::nullopt},
      {R"({"results":[{"id":"a","status":200},)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(ReadBatchReply(c.reply, ids), c.outcomes);
  }
}

TEST(ReportBatchFrames, UnframesWhatTheFramingMakes) {
  for (size_t n : {0u, 1u, 32763u, 32764u, 70000u}) {
    const std::string payload(n, 'q');
    EXPECT_EQ(OrvoGames::Net::UnframeReportBody(OrvoGames::Net::FrameReportBody(payload)), payload) << n;
  }
  // None of these is a frame: "abc" is shorter than the four-byte trailer, the second ends in a
  // non-zero byte, and the last, too long for the short framing, carries a length of 0 instead of
  // 40000.
  for (const std::string& body : {std::string("abc"), std::string("abc\0\0\0x", 7), std::string(40000, '\0')}) {
    EXPECT_EQ(OrvoGames::Net::UnframeReportBody(body), std::nullopt);
  }
}

}  // namespace
}  // namespace analytics_test
