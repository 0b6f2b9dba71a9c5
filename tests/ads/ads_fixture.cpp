/*
 * Gives the ad tests a controlled world: a reset engine on a manual clock, cleared preferences, a
 * fixed random seed and a simulated SDK with known delays. An observer added in SetUp collects
 * tracking events in `events`, and Frame moves the clock and the engine by the same step, so long
 * waits pass without real time. TearDown undoes the global setup, since the engine, the SDK and
 * the observers outlive a single test.
 */
#include "ads_fixture.h"

#include "ads/native_ad_plugin.h"
#include "ads/round_freeze.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"
#include "platform/main_thread_dispatcher.h"

namespace adstest {

int ListenerLog::Count(const std::string& call) const {
  int n = 0;
  for (const auto& c : calls) n += c == call;
  return n;
}

std::shared_ptr<OrvoGames::ad::AdShowListener> RecordingListener(std::shared_ptr<ListenerLog> log) {
  auto l = std::make_shared<OrvoGames::ad::AdShowListener>();
  // Each handler shares ownership of the log, so a callback that arrives late still has a valid
  // log to write to.
  l->onAdShowListener += [log](const std::string&) { log->calls.push_back("show"); };
  l->onAdClickedListener += [log](const std::string&) { log->calls.push_back("click"); };
  l->onCloseListener += [log](const std::string&) { log->calls.push_back("close"); };
  l->onDissmissListener += [log](const std::string&) { log->calls.push_back("dismiss"); };
  l->onErrorListener += [log](const std::string&, const std::string&) { log->calls.push_back("error"); };
  l->onCompleteListener += [log](const std::string&) { log->calls.push_back("complete"); };
  return l;
}

OrvoGames::Config::AdConfig MediationConfig() {
  OrvoGames::Config::AdConfig c;
  c.adID = "mediation";
  c.enableInterstitial = c.enableReward = c.enableBanner = c.enableNative = true;
  c.enableSplash = false;
  // Off by default; a test that needs it sets the flag before calling InitAd.
  c.enableReenterAd = false;
  c.appID = "test-app";
  c.appKey = "test-key";
  c.rewardID = kReward;
  c.interstitialID = kInterstitial;
  c.bannerID = kBanner;
  c.nativeID = kNative;
  c.splashID = kSplash;
  return c;
}

std::shared_ptr<OrvoGames::Config::DefaultGameConfig> GameConfig(int adLoadInterval) {
  auto g = std::make_shared<OrvoGames::Config::DefaultGameConfig>();
  g->adLoadInterval = adLoadInterval;
  return g;
}

void AdsTest::SetUp() {
  engine::Engine::Reset();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(11);
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  // Tests compare stored counters such as RewardShowCount with exact values, so each has to start
  // from nothing.
  engine::PlayerPrefs::DeleteAll();
  engine::Device::SetScreenSize(1080, 1920);
  engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  ::MainThreadDispatcher::ClearQueue();

  adsdk::SdkSettings settings;
  // The tests' waits are built on these numbers: 0.1 + 1.0 s until a first load ends, then 5 s for
  // a full show or 2 s for a skipped one.
  settings.initDelay = 0.1;
  settings.defaults.loadDelay = 1.0;
  settings.defaults.showSeconds = 5.0;
  settings.defaults.skipAfterSeconds = 2.0;
  sdk = adsdk::SimulatedAdSdk::Create(settings);
  adsdk::SimulatedAdSdk::Install(sdk);
  OrvoGames::ad::NativeAdPlugin::ResetInstance();
  observer_ = OrvoGames::ad::AdTracking::AddObserver(
      [this](const std::string& name, const OrvoGames::ad::AdEventParams* params) {
        // An event without parameters is kept with an empty set, so tests can compare params
        // without a null check.
        events.push_back({name, params ? *params : OrvoGames::ad::AdEventParams{}});
      });
}

void AdsTest::TearDown() {
  // The observer captures this fixture, so it must be gone before the fixture is destroyed.
  OrvoGames::ad::AdTracking::RemoveObserver(observer_);
  OrvoGames::ad::RoundFreeze::Reset();
  engine::Engine::Reset();
  ::MainThreadDispatcher::ClearQueue();
  adsdk::SimulatedAdSdk::Install(nullptr);
  sdk.reset();
  OrvoGames::ad::NativeAdPlugin::ResetInstance();
  engine::Templates::Clear();
  engine::SceneManager::ClearScenes();
  // The engine was given a pointer to the fixture's own clock, which must not outlast it.
  engine::Time::SetClock(nullptr);
  engine::PlayerPrefs::Close();
  engine::Log::SetEchoEnabled(true);
}

void AdsTest::Frame(float dt) {
  // The clock moves first, so code that reads the time during the tick sees the new value.
  clock.Advance(dt);
  engine::Engine::Tick(dt);
}

void AdsTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void AdsTest::Run(double seconds) {
  // Rounds to the nearest frame at 60 per second: 1.1 s gives 66 frames.
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  Frames(frames);
}

std::vector<std::string> AdsTest::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.name);
  return names;
}

int AdsTest::EventCount(const std::string& name) const {
  int n = 0;
  for (const auto& e : events) n += e.name == name;
  return n;
}

const TrackedEvent* AdsTest::LastEvent(const std::string& name) const {
  // Searches from the end for the latest match. The result points into `events`, so read it before
  // running more frames.
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace adstest
