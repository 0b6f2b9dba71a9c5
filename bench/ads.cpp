// The ad paths the game walks every frame or every show: the readiness
// check (polled by menus), and a whole rewarded show from request to the
// listener's close, SDK thread and dispatcher included.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/sdk/simulated_ad_sdk.h"
#include "config/default_game_config.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/storage/player_prefs.h"

namespace {

using ringfall::ads::AdManager;

OrvoGames::Config::AdConfig Config() {
  OrvoGames::Config::AdConfig c;
  c.adID = std::string("mediation");
  c.enableInterstitial = c.enableReward = true;
  c.enableReenterAd = false;
  c.rewardID = std::string("reward-unit");
  c.interstitialID = std::string("interstitial-unit");
  return c;
}

// Order matters here: the engine is reset before the clock, store and SDK are put in place, and
// the simulated SDK is installed before InitAd starts the manager on it. The closing ticks give
// initialisation and the first load frames to run in, so a benchmark body begins after that work.
struct Setup {
  explicit Setup(double showSeconds) {
    engine::Log::SetEchoEnabled(false);
    engine::Engine::Reset();
    engine::Time::SetClock(&clock);
    engine::PlayerPrefs::Open("");
    ringfall::ads::sdk::SdkSettings settings;
    // With no init or load delay, the few ticks of the constructor and of each round trip need not
    // wait out simulated time.
    settings.initDelay = 0;
    settings.defaults.loadDelay = 0;
    settings.defaults.showSeconds = showSeconds;
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(settings);
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    auto game = std::make_shared<OrvoGames::Config::DefaultGameConfig>();
    game->adLoadInterval = 0;
    game->preloadAdAfterClose = true;  // each close loads the next one
    ads = AdManager::Instance();
    ads->InitAd({Config()}, game);
    Tick(3);
  }
  // The engine is reset while the SDK and the clock still exist. Time holds the address of the
  // clock member, so it must be cleared here, before the members are destroyed.
  ~Setup() {
    engine::Engine::Reset();
    ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
    engine::Time::SetClock(nullptr);
  }
  void Tick(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(1.0f / 60.0f);
  }
  engine::ManualClock clock;
  std::shared_ptr<ringfall::ads::sdk::SimulatedAdSdk> sdk;
  AdManager* ads = nullptr;
};

void BM_CanShowRewardAd(benchmark::State& state) {
  // No show is started in this benchmark, so the five seconds are only a setting and are not
  // waited for.
  Setup s(5.0);
  bool ready = false;
  for (auto _ : state) ready = s.ads->CanShowRewardedVideo(true);
  benchmark::DoNotOptimize(ready);
}
BENCHMARK(BM_CanShowRewardAd);

void BM_RewardedShowRoundTrip(benchmark::State& state) {
  Setup s(0.0);
  int closes = 0;
  for (auto _ : state) {
    auto listener = std::make_shared<ringfall::ads::AdShowListener>();
    listener->onClosed += [&closes](const std::string&) { ++closes; };
    s.ads->ShowRewardedVideo(listener, "GoOnGame");
    s.Tick(4);  // show, shown, closed, reloaded
  }
  // Each iteration must add exactly one close, so 1000 iterations need 1000 closes. A show that
  // never reached its listener would otherwise pass as a very fast one.
  if (closes != static_cast<int>(state.iterations())) state.SkipWithError("a show did not close");
}
BENCHMARK(BM_RewardedShowRoundTrip);

}  // namespace
