// Reports crossing threads: the post on a pool worker, reports queued from
// other threads, and log lines from several threads while reports flow.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "analytics/analytics.h"
#include "analytics/error_burst_limit.h"
#include "analytics_fixture.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "net/http_platform.h"

namespace analytics_test {
namespace {

using engine::Log;
using OrvoGames::Net::ErrorReport;
using OrvoGames::Net::EventReport;
using OrvoGames::Net::PostOutcome;
using OrvoGames::Net::ReportPost;
using OrvoGames::Tracking::DataTrackingManager;
using OrvoGames::Tracking::TrackingSwitches;

// Polls until done() answers true, giving up about 30 seconds after the start. The predicate runs
// on the calling thread and at least once, and the deadline is looked at after a false answer
// only. It may therefore have side effects, such as the engine tick passed in further down.
bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ReportThreadsTest : public AnalyticsTest {
 protected:
  // The tests install HTTP functions that capture their own locals by reference, so those
  // functions must not stay installed for a later test. They go before the base fixture takes down
  // the rest.
  void TearDown() override {
    ringfall::net::HttpPlatform::SetPerform({});
    ringfall::net::HttpPlatform::SetSubmit({});
    AnalyticsTest::TearDown();
  }
};

TEST_F(ReportThreadsTest, ReportQueuedOnAnotherThreadStartsAtOnce) {
  OrvoGames::Net::ReportSender sender("test", 4);
  FakePoster poster;
  sender.SetPostFunction(poster.Function());
  // The join makes the enqueue finish before the count is read. Nothing pumps the sender here, so
  // a pending count of 1 means that Enqueue itself started the post.
  std::thread([&sender] { sender.Enqueue(ReportPost{"https://reports.test/event", "x", 5000}); }).join();
  EXPECT_EQ(poster.pendingCount(), 1);
  poster.CompleteAll(PostOutcome::Delivered);
  EXPECT_EQ(sender.delivered(), 1u);
}

TEST_F(ReportThreadsTest, FailingReportPostDoesNotReportItself) {
  ErrorReport::Install();
  TrackingSwitches::Publish({.openErrorReport = true});
  // The real post path on a pool worker, with an HTTP stack that logs
  // errors and times out, as a dead endpoint does.
  std::atomic<int> performed{0};
  ringfall::net::HttpPlatform::SetPerform([&performed](const ringfall::net::PlatformRequest&) {
    ++performed;
    Log::Error("connect to reports.test failed");
    ringfall::net::PlatformResponse response;
    response.failed = response.timedOut = true;
    response.errorText = "timed out";
    return response;
  });
  // An empty function takes out the fixture's fake poster, so that posts go through HttpPlatform
  // and the function set above.
  ErrorReport::reporter().sender().SetPostFunction({});
  auto& sender = ErrorReport::reporter().sender();
  Log::Error("the real error");
  ErrorReport::Pump();
  // The post ends on another thread, so its result has to be waited for. The sender's back-off is
  // the sign that the failure has been handled.
  ASSERT_TRUE(WaitFor([&] { return sender.backingOff(); }));
  EXPECT_EQ(performed.load(), 1);
  EXPECT_EQ(sender.queued(), 1u);  // only the real error, waiting for its retry
}

TEST_F(ReportThreadsTest, LogLinesFromSeveralThreadsWhileReportsFlow) {
  engine::Device::SetDeviceUniqueIdentifier("threads-1");
  ErrorReport::Install();
  OrvoGames::Tracking::OrvoDataTracker::StartUp();
  TrackingSwitches::Publish({.openErrorReport = true, .openDataTracker = true});
  std::atomic<int> eventPosts{0};
  std::atomic<int> errorPosts{0};
  // Counts reports, a batch's one by one, and takes them all.
  ringfall::net::HttpPlatform::SetPerform([&](const ringfall::net::PlatformRequest& request) {
    ringfall::net::PlatformResponse response;
    response.status = 200;
    int reports = 1;
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing. Such a body, or one without "reports", counts as a single report.
    const nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
    if (!batch.is_discarded() && batch.contains("reports")) {
      reports = static_cast<int>(batch["reports"].size());
      nlohmann::json results = nlohmann::json::array();
      for (const auto& report : batch["reports"]) results.push_back({{"id", report["id"]}, {"status", 200}});
      response.body = nlohmann::json{{"results", results}}.dump();
    }
    (request.url.ends_with("/event") ? eventPosts : errorPosts) += reports;
    Log::Info("posted");
    return response;
  });
  EventReport::Instance().sender().SetPostFunction({});
  ErrorReport::reporter().sender().SetPostFunction({});

  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while earlier threads may still read it.
    // The go flag holds the threads back until all four exist, so that their lines overlap.
    threads.emplace_back([t, &go] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 300; ++i) {
        Log::Info("worker line");
        if (i % 10 == 0) Log::Error("worker " + std::to_string(t) + " error " + std::to_string(i));
        if (i % 30 == 0) DataTrackingManager::Instance()->trackEvent("Uparpu_Banner_Click", {{"position", "x"}});
      }
    });
  }
  go = true;
  for (int frame = 0; frame < 40; ++frame) {
    DataTrackingManager::Instance()->trackEvent("CanShowReward", {{"canShow", "True"}, {"numCount", "1"}});
    Log::Warning("main thread warning");
    engine::Engine::Tick(1.0f / 60.0f);
  }
  // Once the workers are joined they can queue nothing more, so an idle answer after this point is
  // final.
  for (auto& t : threads) t.join();
  auto idle = [] {
    auto& e = EventReport::Instance().sender();
    auto& r = ErrorReport::reporter().sender();
    // An empty queue is not enough, since a report may have left it while its post is still
    // running.
    return e.queued() == 0 && !e.inFlight() && r.queued() == 0 && !r.inFlight();
  };
  ASSERT_TRUE(WaitFor([&] {
    engine::Engine::Tick(1.0f / 60.0f);
    return idle();
  }));
  // Each worker tracks at i = 0, 30, ... 270, which is 10 events, so the sum is 40 + 40 + 1 = 81.
  EXPECT_EQ(eventPosts.load(), 4 * 10 + 40 + 1);  // with the start-up report
  EXPECT_GE(errorPosts.load(), 1);
  // The workers log 30 errors each, 120 in all, and the burst limit has to keep the posted number
  // down.
  EXPECT_LE(errorPosts.load(), OrvoGames::Net::ErrorBurstLimit::kMaxPerWindow);
  EXPECT_EQ(EventReport::Instance().sender().dropped(), 0u);
}

}  // namespace
}  // namespace analytics_test
