/*
 * Gives the analytics tests a known starting state and puts a hand-driven poster in place of the
 * network. Each post that the event or error sender starts is kept with its done callback until a
 * test answers it through CompleteAll or CompleteAllWith. The kept posts can be turned back into
 * report texts, whether they were sent singly or as a batch. The senders, the engine and the
 * tracking switches are process-wide, so SetUp and TearDown both reset them.
 */
#include "analytics_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/data_tracking_manager.h"
#include "analytics/error_report.h"
#include "analytics/event_report.h"
#include "analytics/orvo_data_tracker.h"
#include "analytics/performance_recoder.h"
#include "analytics/sdk_journal.h"
#include "analytics/tracking_switches.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"

namespace analytics_test {

using OrvoGames::Net::PostOutcome;
using OrvoGames::Net::PostReply;
using OrvoGames::Net::ReportPost;

// The returned function holds `this`, so the poster has to live as long as a sender may call it.
// When it returns false, the post is not recorded and its done callback is dropped without being
// called.
OrvoGames::Net::PostFunction FakePoster::Function() {
  return [this](const ReportPost& post, OrvoGames::Net::PostDone done) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (refuseToStart_) return false;
    posts_.push_back(post);
    // The count is 0 for a post that is not a batch, which is how the answer tells the two apart.
    pending_.push_back({std::move(done), post.batchIds.size()});
    return true;
  };
}

int FakePoster::CompleteAll(PostOutcome outcome) {
  return CompleteAllWith([outcome](size_t reports) {
    PostReply reply(outcome);
    // A batch: the endpoint read it and answers each report so.
    if (reports > 0 && outcome != PostOutcome::Failed) {
      reply.outcome = PostOutcome::Delivered;
      reply.perReport.assign(reports, outcome);
    }
    return reply;
  });
}

int FakePoster::CompleteAllWith(const std::function<PostReply(size_t batchReports)>& answer) {
  std::vector<Pending> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out under the lock but called without it: a done callback may start the next post,
    // which locks the same mutex and would deadlock. Such a new post waits for the next call and
    // is not counted in this one.
    batch.swap(pending_);
  }
  for (Pending& p : batch) p.done(answer(p.batchReports));
  return static_cast<int>(batch.size());
}

int FakePoster::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(pending_.size());
}

std::vector<ReportPost> FakePoster::posts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return posts_;
}

// Flattens the posts into report texts in the order they were started. A batch that can't be read
// adds one empty text, so it shows up in a comparison.
std::vector<std::string> FakePoster::payloads() const {
  std::vector<std::string> out;
  for (const ReportPost& p : posts()) {
    if (p.batchIds.empty()) {
      out.push_back(Unframe(p.body));
      continue;
    }
    // The last argument turns exceptions off; bad JSON gives a discarded value instead.
    const nlohmann::json batch = nlohmann::json::parse(p.body, nullptr, false);
    if (batch.is_discarded() || !batch.contains("reports")) {
      out.emplace_back();
      continue;
    }
    for (const auto& report : batch["reports"]) out.push_back(report.value("payload", ""));
  }
  return out;
}

// Undoes two framings. A short one is the text plus four zero bytes, under 32768 in total, so
// "abc" makes 7 bytes. A long one is two zero bytes, a four-byte length, the text and two zero
// bytes. A text of 32764 bytes is the first to need the long form, at 32772 bytes. Anything else
// gives an empty string.
std::string Unframe(const std::string& body) {
  const size_t n = body.size();
  if (n >= 4 && n < 32768 && body.compare(n - 4, 4, std::string(4, '\0')) == 0) return body.substr(0, n - 4);
  if (n >= 32772 && body[0] == 0 && body[1] == 0 && body[n - 2] == 0 && body[n - 1] == 0) {
    // Goes through unsigned char because a plain char may be signed, and a byte from 0x80 up would
    // then spill ones into the higher bits.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(body[i])); };
    const uint32_t length = byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5);
    // The length, high byte first, counts the whole frame; 6 bytes in front and 2 behind leave n -
    // 8 for the text.
    if (length == n) return body.substr(6, n - 8);
  }
  return {};
}

void AnalyticsTest::SetUp() {
  engine::Engine::Reset();
  engine::Time::SetClock(&clock);
  // A fixed seed gives each test the same random sequence.
  engine::Random::Seed(7);
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  OrvoGames::Tracking::TrackingSwitches::Unpublish();
  OrvoGames::Tracking::OrvoDataTracker::ResetStatics();
  OrvoGames::Tracking::DataTrackingManager::TrackingIOKey.clear();
  OrvoGames::Tracking::SdkJournal::SetDirectory("");
  PerformanceRecoder::Clear();
  auto& events = OrvoGames::Net::EventReport::Instance();
  // Reset comes before the new post function, so that nothing left by an earlier test goes to this
  // test's poster.
  events.sender().Reset();
  events.sender().SetPostFunction(eventPosts.Function());
  events.Init("https://reports.test/event");
  auto& errors = OrvoGames::Net::ErrorReport::reporter();
  errors.sender().Reset();
  errors.sender().SetPostFunction(errorPosts.Function());
  OrvoGames::Net::ErrorReport::SetEndpoint("https://reports.test/MusicError");
}

void AnalyticsTest::TearDown() {
  OrvoGames::Net::ErrorReport::Uninstall();
  engine::Engine::Reset();
  engine::Templates::Clear();
  engine::SceneManager::ClearScenes();
  OrvoGames::Net::EventReport::Instance().sender().Reset();
  // The old function points into a poster that ends with the fixture, so it is replaced by an
  // empty one.
  OrvoGames::Net::EventReport::Instance().sender().SetPostFunction({});
  OrvoGames::Net::ErrorReport::reporter().sender().Reset();
  OrvoGames::Net::ErrorReport::reporter().sender().SetPostFunction({});
  OrvoGames::Tracking::TrackingSwitches::Unpublish();
  OrvoGames::Tracking::OrvoDataTracker::ResetStatics();
  OrvoGames::Tracking::SdkJournal::SetDirectory("");
  engine::PlayerPrefs::Close();
  // The clock is owned by the fixture as well, so the engine must let go of it here.
  engine::Time::SetClock(nullptr);
  engine::Log::SetEchoEnabled(true);
}

void AnalyticsTest::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Tick(1.0f / 60.0f);
}

}  // namespace analytics_test
