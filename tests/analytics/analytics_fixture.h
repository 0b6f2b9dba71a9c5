#pragma once
// Shared pieces of the analytics tests: a clean engine with a manual clock,
// a recording stand-in for the report post, and a scratch profile folder.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/report_sender.h"
#include "engine/core/clock.h"

namespace analytics_test {

// Records posts and completes them only when told, so a test decides when
// (and how) the endpoint answers.
class FakePoster {
 public:
  OrvoGames::Net::PostFunction Function();

  // Completes every post started so far with `outcome` (for a batch: the
  // outcome of each of its reports); returns how many.
  int CompleteAll(OrvoGames::Net::PostOutcome outcome);
  // Completes every post with the reply `answer` makes for it (given the
  // number of reports of a batch, 0 for a single report).
  int CompleteAllWith(const std::function<OrvoGames::Net::PostReply(size_t batchReports)>& answer);
  int pendingCount() const;
  // Every post ever started, in order.
  std::vector<OrvoGames::Net::ReportPost> posts() const;
  // The payload of every report posted, in order (a batch's one by one).
  std::vector<std::string> payloads() const;
  void refuseToStart(bool refuse) { refuseToStart_ = refuse; }

 private:
  struct Pending {
    OrvoGames::Net::PostDone done;
    size_t batchReports = 0;
  };
  mutable std::mutex mutex_;
  std::vector<Pending> pending_;
  std::vector<OrvoGames::Net::ReportPost> posts_;
  bool refuseToStart_ = false;
};

// The payload inside a framed report body (either framing); "" for a body
// that is not a frame.
std::string Unframe(const std::string& body);

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void Frames(int n);

  engine::ManualClock clock;
  FakePoster eventPosts;
  FakePoster errorPosts;
};

}  // namespace analytics_test
