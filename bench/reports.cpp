// Main-thread cost of one tracked event with five parameters, with the
// own tracker on: the posts run on the pool against an HTTP stack that
// answers after 2 ms, as a nearby server does. And the framing of a 64 KiB
// report.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "analytics/analytics.h"
#include "analytics/report_frame.h"
#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/storage/player_prefs.h"
#include "net/http_platform.h"

namespace {

void BM_TrackEventFiveParameters(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  engine::Engine::Reset();
  engine::PlayerPrefs::Open("");
  engine::PlayerPrefs::SetString("userLabel", "UserA");
  ringfall::net::HttpPlatform::SetPerform([](const ringfall::net::PlatformRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ringfall::net::PlatformResponse r;
    r.status = 200;
    return r;
  });
  std::string dir = (std::filesystem::temp_directory_path() / "ringfall-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) dir.clear();
  OrvoGames::Tracking::StartReporting({dir, "https://reports.test"});
  OrvoGames::Tracking::TrackingSwitches::Publish({.openErrorReport = true, .openDataTracker = true});
  auto* manager = OrvoGames::Tracking::DataTrackingManager::Instance();
  const OrvoGames::Tracking::TrackParams params{
      {"position", "GameOver"}, {"canShow", "True"}, {"numCount", "3"}, {"level", "12"}, {"skin", "7"}};
  int n = 0;
  for (auto _ : state) {
    manager->trackEvent("CanShowInterstitial", params);
    if (++n % 64 == 0) {
      state.PauseTiming();
      engine::Engine::Tick(1.0f / 60.0f);  // the per-frame journal flush and queue pump
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  OrvoGames::Net::ErrorReport::Uninstall();
  OrvoGames::Tracking::TrackingSwitches::Unpublish();
  engine::Engine::Reset();
  OrvoGames::Tracking::SdkJournal::SetDirectory("");
  OrvoGames::Net::EventReport::Instance().sender().Reset();
  ringfall::net::HttpPlatform::SetPerform({});
  std::error_code ec;
  if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_TrackEventFiveParameters);

void BM_FrameReport64KiB(benchmark::State& state) {
  const std::string payload(64 * 1024, 'r');
  std::string body;
  for (auto _ : state) {
    OrvoGames::Net::FrameReportBodyInto(body, payload);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_FrameReport64KiB);

}  // namespace
