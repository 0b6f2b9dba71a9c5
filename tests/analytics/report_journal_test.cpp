// Reports kept in the profile's journal: on disk before the call returns,
// removed once the endpoint took them, and sent at the next start when a run
// ended (or was killed) before they went out.

#include "engine/storage/report_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/event_report.h"
#include "analytics_fixture.h"
#include "support/temp_dir.h"

namespace {

using OrvoGames::Net::PostOutcome;

class ReportJournalTest : public analytics_test::AnalyticsTest {
 protected:
  std::shared_ptr<engine::ReportJournal> OpenJournal() {
    auto journal = engine::ReportJournal::Open(folder_.Path() + "/q.sqlite");
    EXPECT_TRUE(journal) << journal.error();
    return journal ? std::shared_ptr<engine::ReportJournal>(std::move(*journal)) : nullptr;
  }
  ringfall::test_support::TempDir folder_{"ringfall-analytics"};
};

TEST_F(ReportJournalTest, QueuedReportsOutliveTheRunAndGoOutOnceAtTheNextStart) {
  auto& sender = OrvoGames::Net::EventReport::Instance().sender();
  std::vector<std::string> firstIds;
  {
    auto journal = OpenJournal();
    sender.SetJournal(journal, "https://reports.test/event", 5000);
    for (const char* name : {"a", "b", "c", "d"}) {
      OrvoGames::Net::EventReport::Instance().SendEvent(std::string(R"({"eventName":")") + name + R"("})");
    }
    EXPECT_EQ(journal->Count(), 4);  // on disk before anything was posted
    sender.Pump();
    ASSERT_EQ(eventPosts.posts().size(), 1u);  // one batch of the four
    firstIds = eventPosts.posts()[0].batchIds;
    ASSERT_EQ(firstIds.size(), 4u);
    for (const std::string& id : firstIds) EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(firstIds[0], firstIds[1]);
    // The endpoint kept "a" and "b" only; "c" and "d" wait for a retry.
    eventPosts.CompleteAllWith([](size_t) {
      OrvoGames::Net::PostReply reply(PostOutcome::Delivered);
      reply.perReport = {PostOutcome::Delivered, PostOutcome::Delivered, PostOutcome::Failed, PostOutcome::Failed};
      return reply;
    });
    EXPECT_EQ(journal->Count(), 2);
    EXPECT_EQ(sender.queued(), 2u);
    EXPECT_TRUE(sender.backingOff());
    // The run ends here, as a kill would: nothing more is sent or removed.
    sender.SetJournal(nullptr, {}, 0);
  }
  sender.Reset();
  const size_t postedBefore = eventPosts.payloads().size();

  auto journal = OpenJournal();  // the next start
  sender.SetJournal(journal, "https://reports.test/event", 5000);
  EXPECT_EQ(sender.queued(), 2u);
  sender.Pump();
  while (eventPosts.CompleteAll(PostOutcome::Delivered) > 0) {
  }
  const std::vector<std::string> all = eventPosts.payloads();
  const std::vector<std::string> resent(all.begin() + static_cast<long>(postedBefore), all.end());
  EXPECT_EQ(resent, (std::vector<std::string>{R"({"eventName":"c"})", R"({"eventName":"d"})"}));
  EXPECT_EQ(journal->Count(), 0);
  // "c" and "d" went out again under the ids they had: the server keeps them once.
  EXPECT_EQ(eventPosts.posts().back().batchIds, (std::vector<std::string>{firstIds[2], firstIds[3]}));
  sender.SetJournal(nullptr, {}, 0);
}

TEST_F(ReportJournalTest, AFailedPostStaysAndARefusedOneLeaves) {
  auto& sender = OrvoGames::Net::EventReport::Instance().sender();
  auto journal = OpenJournal();
  sender.SetJournal(journal, "https://reports.test/event", 5000);
  OrvoGames::Net::EventReport::Instance().SendEvent(R"({"eventName":"x"})");
  sender.Pump();
  eventPosts.CompleteAll(PostOutcome::Failed);
  EXPECT_EQ(journal->Count(), 1);
  sender.Pump();
  clock.Advance(2.0);
  sender.Pump();
  eventPosts.CompleteAll(PostOutcome::Refused);
  EXPECT_EQ(journal->Count(), 0);
  sender.SetJournal(nullptr, {}, 0);
}

}  // namespace

// The write-ahead log is folded back into the file as reports come and go,
// also while none leaves (an endpoint that is down), so the profile's folder
// stays small; what was added is all still there when the file is reopened.
TEST_F(ReportJournalTest, ItsLogStaysSmallWhetherReportsLeaveOrNot) {
  const std::string wal = folder_.Path() + "/q.sqlite-wal";
  const std::string body(600, 'x');
  for (const bool removing : {false, true}) {
    auto journal = OpenJournal();
    std::vector<int64_t> ids;
    for (int i = 0; i < 3000; ++i) {
      ids.push_back(journal->Add("event", "id-" + std::to_string(i), body));
      ASSERT_GT(ids.back(), 0);
      if (removing) journal->Remove(ids.back());
    }
    EXPECT_EQ(journal->Count(), removing ? 0 : 3000) << removing;
    // Left to grow, the log of these 3000 reports passes 25 MB.
    EXPECT_LT(std::filesystem::file_size(wal), 4u << 20) << removing;
    journal.reset();
    if (!removing) {
      auto again = OpenJournal();
      EXPECT_EQ(again->Pending("event").size(), 3000u);
      for (const auto& e : again->Pending("event")) again->Remove(e.id);
      EXPECT_EQ(again->Count(), 0);
    }
  }
}
