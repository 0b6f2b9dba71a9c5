// The game's reports against the real dev server: events and errors go
// from the tracking manager and the log, through the report queues and the
// thread pool, over HTTPS into the server's database.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "analytics/analytics.h"
#include "analytics/error_burst_limit.h"
#include "analytics/report_frame.h"
#include "analytics/report_pump.h"
#include "analytics/usage_analytics_sdk.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/net/http_client.h"
#include "engine/storage/player_prefs.h"
#include "support/dev_server.h"
#include "support/temp_dir.h"

namespace {

using engine::HttpClient;
using engine::LogType;
using OrvoGames::Net::ErrorReport;
using OrvoGames::Net::EventReport;
using OrvoGames::Tracking::DataTrackingManager;
using OrvoGames::Tracking::OrvoDataTracker;
using OrvoGames::Tracking::TrackingSwitches;

// Polls `done` every 5 ms until it holds or the deadline passes. The condition is tried before the
// deadline is looked at, so it runs at least once even with zero seconds. Time comes from the
// steady clock, not the engine's clock, which these tests replace with one that moves by hand.
bool WaitFor(const std::function<bool()>& done, double seconds = 30.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Runs the tests against one dev server that the whole suite shares. Rows stay in its database
// from test to test, so each test compares counts with `eventsBefore` and `errorsBefore`, not with
// zero. The senders, the tracker, the switches and the engine's clock are process-wide too, and so
// are put back both before and after each test.
class ReportSinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new ringfall::test_support::DevServer();
    ASSERT_TRUE(server_->Start()) << server_->readyLine;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(server_, nullptr);
    // The server outlives each test, so a fault set by an earlier one, even one that stopped
    // halfway, has to be cleared here.
    ASSERT_TRUE(server_->SetFaults("{}"));
    engine::Engine::Reset();
    // Back-off time now passes only when a test advances `clock`. The engine keeps a pointer to
    // this fixture member, which is why TearDown sets the clock back to null before the fixture
    // goes away.
    engine::Time::SetClock(&clock);
    engine::Log::SetEchoEnabled(false);
    engine::PlayerPrefs::Open("");
    engine::Device::SetDeviceUniqueIdentifier("sink-device-7");
    HttpClient::SetDefaultCaFile(server_->caFile);
    profile = ringfall::test_support::MakeTempDir("reports-profile");
    // The senders and statics are emptied before StartReporting, so nothing queued under an
    // earlier test is sent to the server as part of this one.
    EventReport::Instance().sender().Reset();
    ErrorReport::reporter().sender().Reset();
    OrvoDataTracker::ResetStatics();
    TrackingSwitches::Unpublish();
    OrvoGames::Tracking::StartReporting({profile, server_->baseUrl});
    // The baselines are read last, once reporting is set up, and before the test body makes its
    // own reports.
    eventsBefore = Count("events");
    errorsBefore = Count("errors");
  }

  void TearDown() override {
    // Nothing of this test may still be on its way when the next starts.
    EXPECT_TRUE(WaitFor([] { return Idle(); }));
    // Taking things down starts only after the wait above. Resetting the senders earlier would let
    // a late request change the counts the next test takes as its baseline.
    ErrorReport::Uninstall();
    TrackingSwitches::Unpublish();
    engine::Engine::Reset();
    EventReport::Instance().sender().Reset();
    ErrorReport::reporter().sender().Reset();
    OrvoDataTracker::ResetStatics();
    OrvoGames::Tracking::SetReportServer("");
    OrvoGames::Tracking::SdkJournal::SetDirectory("");
    HttpClient::SetDefaultCaFile("");
    engine::PlayerPrefs::Close();
    engine::Time::SetClock(nullptr);
    engine::Log::SetEchoEnabled(true);
    std::error_code ec;
    // The profile directory goes last, after the journal directory is unset and the preferences
    // are closed. The error_code form reports a failed removal without throwing.
    std::filesystem::remove_all(profile, ec);
  }

  // Looks at the queue and the request in flight for both senders. The four values are read one
  // after another, not as one snapshot, so the answer means "finished" only once no thread is
  // still adding reports. Reports waiting out a back-off keep it false.
  static bool Idle() {
    auto& events = EventReport::Instance().sender();
    auto& errors = ErrorReport::reporter().sender();
    return events.queued() == 0 && !events.inFlight() && errors.queued() == 0 && !errors.inFlight();
  }

  // A body that is not JSON gives a discarded value instead of an exception here, and a wrong
  // status is recorded without stopping the test.
  static nlohmann::json GetJson(const std::string& path) {
    const auto r = HttpClient::Perform(server_->Get(path));
    EXPECT_EQ(r.status, 200) << path << ": " << r.errorText;
    return nlohmann::json::parse(r.body, nullptr, false);
  }
  // A table missing from the stats reads as null, and get<int64_t> throws on null, so a missing
  // count can't pass for zero.
  static int64_t Count(const char* table) { return GetJson("/admin/stats")[table].get<int64_t>(); }

  static ringfall::test_support::DevServer* server_;
  engine::ManualClock clock;
  std::string profile;
  int64_t eventsBefore = 0;
  int64_t errorsBefore = 0;
};
ringfall::test_support::DevServer* ReportSinks::server_ = nullptr;

TEST_F(ReportSinks, GameEventAndErrorReachTheSinksWithTheDeviceHeader) {
  TrackingSwitches::Publish({.openErrorReport = true, .openDataTracker = true});
  DataTrackingManager::Instance()->trackEvent("CanShowInterstitial", {{"canShow", "True"}, {"numCount", "1"}});
  engine::Log::Error("forced error for the sink");
  OrvoGames::Tracking::PumpReports();  // the frame's pump starts what the main thread queued
  // Sending runs in the background, so the counts are polled. The test is for equality: a report
  // stored twice would overshoot and end in a timeout.
  ASSERT_TRUE(WaitFor([this] { return Count("events") == eventsBefore + 1 && Count("errors") == errorsBefore + 1; }));

  const auto events = GetJson("/admin/events?limit=1");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["eventName"], "CanShowInterstitial");
  EXPECT_EQ(events[0]["userInfo"]["identifier"], engine::Device::packageId());
  EXPECT_EQ(events[0]["userInfo"]["idfa"], "sink-device-7");
  EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"canShow", "True"}, {"numCount", "1"}}));
  // A small report sent alone is framed "short"; the long ones in the next test are
  // "length-prefixed", and several sent together are "batch".
  EXPECT_EQ(events[0]["framing"], "short");

  const auto errors = GetJson("/admin/errors?limit=1");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["appIdentifier"], engine::Device::packageId());
  EXPECT_EQ(errors[0]["appVersion"], engine::Device::appVersion());
  EXPECT_EQ(errors[0]["udid"], "sink-device-7");
  EXPECT_EQ(errors[0]["condition"], "forced error for the sink");
}

TEST_F(ReportSinks, LongReportsArriveWhole) {
  TrackingSwitches::Publish({.openErrorReport = true, .openDataTracker = true});
  const std::string position(60000, 'p');
  DataTrackingManager::Instance()->trackEvent("Uparpu_RewardedVideo_Show", {{"position", position}});
  engine::Log::Exception("long trace follows", std::string(50000, 't'));
  OrvoGames::Tracking::PumpReports();
  ASSERT_TRUE(WaitFor([this] { return Count("events") == eventsBefore + 1 && Count("errors") == errorsBefore + 1; }));
  const auto events = GetJson("/admin/events?limit=1");
  EXPECT_EQ(events[0]["framing"], "length-prefixed");
  // The position is compared character by character, while the stack trace below is checked by its
  // length alone.
  EXPECT_EQ(events[0]["parameters"]["position"], position);
  const auto errors = GetJson("/admin/errors?limit=1");
  EXPECT_EQ(errors[0]["framing"], "length-prefixed");
  EXPECT_EQ(errors[0]["stackTrace"].get<std::string>().size(), 50000u);
}

TEST_F(ReportSinks, MalformedFramesAreRejected) {
  // Three bodies without a valid frame: bare JSON, 32770 zero bytes and an empty body. Both sinks
  // must answer 400 to each.
  for (const std::string& body : {std::string("{\"eventName\":\"x\"}"), std::string(32770, '\0'), std::string()}) {
    EXPECT_EQ(HttpClient::Perform(server_->Post("/event", body)).status, 400);
    EXPECT_EQ(HttpClient::Perform(server_->Post("/MusicError", body)).status, 400);
  }
  // Here the frame is right but the content is an array, not an event object, so the refusal has
  // to come from reading the payload.
  const std::string notAnEvent = OrvoGames::Net::FrameReportBody("[1,2,3]");
  EXPECT_EQ(HttpClient::Perform(server_->Post("/event", notAnEvent)).status, 400);
  EXPECT_EQ(Count("events"), eventsBefore);
  EXPECT_EQ(Count("errors"), errorsBefore);
}

TEST_F(ReportSinks, EndpointDownLosesOnlyTheOverflowAndSaysHowMany) {
  engine::LogCapture log;
  TrackingSwitches::Publish({.openDataTracker = true});
  ASSERT_TRUE(server_->SetFaults(R"({"event": {"reset": true}})"));
  auto& sender = EventReport::Instance().sender();
  // Taken from the sender's own capacity, so exactly 44 reports overflow whatever that capacity
  // is. No pump runs during the loop, so none leave the queue early.
  const int tracked = static_cast<int>(sender.capacity()) + 44;
  for (int i = 0; i < tracked; ++i) {
    DataTrackingManager::Instance()->trackEvent("RewardError", {{"n", std::to_string(i)}});
  }
  sender.Pump();
  // The failed attempt must be seen before the fault is lifted below, or the first request could
  // succeed and no retry would be tested.
  ASSERT_TRUE(WaitFor([&] { return sender.backingOff(); }));
  EXPECT_EQ(sender.dropped(), 44u);
  EXPECT_EQ(Count("events"), eventsBefore);

  ASSERT_TRUE(server_->SetFaults("{}"));
  sender.Pump();  // starts the back-off
  // The clock moves between the two pumps because the first one starts the back-off. Advancing
  // before it would not count towards the wait.
  clock.Advance(1.0);
  sender.Pump();  // the retry, then the rest follow one after the other
  ASSERT_TRUE(WaitFor([] { return Idle(); }));
  EXPECT_EQ(Count("events"), eventsBefore + static_cast<int64_t>(sender.capacity()));
  const auto kept = GetJson("/admin/events?limit=1");
  // The newest row is the last event tracked, so a full queue gives up earlier reports to make
  // room for later ones.
  EXPECT_EQ(kept[0]["parameters"]["n"], std::to_string(tracked - 1));
  // One warning covers the whole loss, rather than one for each of the 44 reports.
  EXPECT_EQ(log.Count(LogType::Warning, "event: 44 reports were dropped"), 1);
}

TEST_F(ReportSinks, WaitingEventsGoInBatchesAndALostAnswerStoresNothingTwice) {
  TrackingSwitches::Publish({.openDataTracker = true});
  // Counts the event posts in the server's request log. Earlier tests have posted there too, so
  // only the difference between two calls is used.
  const auto eventPosts = [] {
    int posts = 0;
    for (const auto& r : GetJson("/admin/requests?limit=1000")) posts += r["route"] == "event" ? 1 : 0;
    return posts;
  };
  const int postsBefore = eventPosts();
  // The first batch is kept, but its answer says 500, as if it was lost.
  ASSERT_TRUE(server_->SetFaults(R"({"event": {"status": 500, "times": 1}})"));
  auto& sender = EventReport::Instance().sender();
  // All 120 are queued before the first pump, so they can leave as full batches of 50.
  for (int i = 0; i < 120; ++i) DataTrackingManager::Instance()->trackEvent("RewardError", {{"n", std::to_string(i)}});
  sender.Pump();
  ASSERT_TRUE(WaitFor([&] { return sender.backingOff(); }));
  // The batch is stored although its answer was 500, so the resend below carries 50 reports the
  // server already has.
  EXPECT_EQ(Count("events"), eventsBefore + 50);
  sender.Pump();  // starts the back-off
  clock.Advance(1.0);
  sender.Pump();  // the same batch again, then the rest
  ASSERT_TRUE(WaitFor([] { return Idle(); }));
  // 120 rows from 4 posts: the answered-500 batch of 50, its resend, 50 and 20.
  EXPECT_EQ(Count("events"), eventsBefore + 120);
  EXPECT_EQ(eventPosts() - postsBefore, 4);
  const auto kept = GetJson("/admin/events?limit=120");
  ASSERT_EQ(kept.size(), 120u);
  // With exactly 120 rows, matching each row's number to its index shows that none is lost or
  // doubled and that the retry did not change the order.
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i]["parameters"]["n"], std::to_string(i));
    EXPECT_EQ(kept[i]["framing"], "batch");
  }
}

TEST_F(ReportSinks, LogLinesFromSeveralThreadsWhileReportsFlow) {
  TrackingSwitches::Publish({.openErrorReport = true, .openDataTracker = true});
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &go] {
      while (!go.load()) std::this_thread::yield();
      // Each thread logs 20 errors (i = 0, 10, ... 190) and tracks 8 events (i = 0, 25, ... 175).
      // Over four threads that makes 80 errors and 32 events.
      for (int i = 0; i < 200; ++i) {
        engine::Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
        if (i % 10 == 0) engine::Log::Error("worker " + std::to_string(t) + " error " + std::to_string(i));
        if (i % 25 == 0) {
          DataTrackingManager::Instance()->trackEvent("Uparpu_Banner_Click", {{"position", std::to_string(t)}});
        }
      }
    });
  }
  // Released together only once all four threads exist, so their reports overlap with each other
  // and with the frames below.
  go = true;
  for (int frame = 0; frame < 50; ++frame) {
    DataTrackingManager::Instance()->trackEvent("CanShowReward", {{"canShow", "True"}, {"numCount", "1"}});
    engine::Engine::Tick(1.0f / 60.0f);
  }
  // Joined before waiting for Idle, which could otherwise hold for a moment while a worker still
  // had events to track.
  for (auto& t : threads) t.join();
  ASSERT_TRUE(WaitFor([] { return Idle(); }));
  // Every event arrives; the errors are bounded by the burst limit.
  EXPECT_EQ(Count("events"), eventsBefore + 4 * 8 + 50 + 1);  // + the start-up report
  const int64_t errors = Count("errors") - errorsBefore;
  // At least one error must get through, so a limit that swallowed everything would fail too.
  EXPECT_GE(errors, 1);
  EXPECT_LE(errors, OrvoGames::Net::ErrorBurstLimit::kMaxPerWindow);
}

TEST_F(ReportSinks, ShimJournalShowsTheSameEventsAsTheServer) {
  TrackingSwitches::Publish({.openDataTracker = true});
  DataTrackingManager::Instance()->Init(OrvoGames::Tracking::TrackingSettings{});
  DataTrackingManager::Instance()->trackEvent("Interstitial_RequestShow");
  engine::Engine::Tick(1.0f / 60.0f);  // flushes the journals
  ASSERT_TRUE(WaitFor([] { return Idle(); }));
  std::vector<std::string> served;
  // The listing takes the newest three rows and gives them oldest first, so they can be compared
  // in the order they were stored.
  for (const auto& e : GetJson("/admin/events?limit=3")) served.push_back(e["eventName"]);
  EXPECT_EQ(served, (std::vector<std::string>{"EnterGame", "Interstitial_RequestShow", "OrvoDataTracker_Init"}));
  std::vector<std::string> journal;
  std::ifstream in(OrvoGames::Tracking::SdkJournal::PathOf(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal));
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    // Journal lines without an eventId are passed over. A missing file gives no lines at all, and
    // the comparison below then fails.
    if (j.contains("eventId")) journal.push_back(j["eventId"]);
  }
  // The tracker's own OrvoDataTracker_Init reaches the server but not this journal, so one name
  // fewer is expected here.
  EXPECT_EQ(journal, (std::vector<std::string>{"EnterGame", "Interstitial_RequestShow"}));
}

}  // namespace
