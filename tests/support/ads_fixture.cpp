/*
 * Holds the shared set-up for ad tests and the helpers that drive and inspect them. SetUp puts the
 * engine's global state and the simulated SDK into a known condition, and TearDown takes the same
 * globals down again so the next test starts fresh. Between the two, a test moves time on through
 * Run, Frames and Frame, while an observer appends ad events to a list that the query helpers
 * search.
 */
#include "support/ads_fixture.h"

#include "ads/native_ads.h"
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

// The lambdas hold the log by shared pointer, so it lives as long as the listener does. Ad ids and
// failure texts are dropped; a failure is logged as "error", not "failed".
std::shared_ptr<ringfall::ads::AdShowListener> RecordingListener(std::shared_ptr<ListenerLog> log) {
  auto l = std::make_shared<ringfall::ads::AdShowListener>();
  l->onShown += [log](const std::string&) { log->calls.push_back("show"); };
  l->onClicked += [log](const std::string&) { log->calls.push_back("click"); };
  l->onClosed += [log](const std::string&) { log->calls.push_back("close"); };
  l->onDismissed += [log](const std::string&) { log->calls.push_back("dismiss"); };
  l->onFailed += [log](const std::string&, const std::string&) { log->calls.push_back("error"); };
  l->onCompleted += [log](const std::string&) { log->calls.push_back("complete"); };
  return l;
}

OrvoGames::Config::AdConfig MediationConfig() {
  OrvoGames::Config::AdConfig c;
  c.adID = "mediation";
  c.enableInterstitial = c.enableReward = c.enableBanner = c.enableNative = true;
  c.enableSplash = false;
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
  engine::PlayerPrefs::DeleteAll();
  engine::Device::SetScreenSize(1080, 1920);
  engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  // The queue is static, so work left by an earlier test could otherwise run in this test's first
  // frame.
  ringfall::platform::MainThreadDispatcher::ClearQueue();

  ringfall::ads::sdk::SdkSettings settings;
  settings.initDelay = 0.1;
  settings.defaults.loadDelay = 1.0;
  settings.defaults.showSeconds = 5.0;
  settings.defaults.skipAfterSeconds = 2.0;
  sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(settings);
  ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
  ringfall::ads::NativeAds::ResetInstance();
  // The callback captures this fixture, so TearDown has to remove it before the object goes.
  // Parameters are copied into the event, and a null pointer becomes an empty set.
  observer_ = ringfall::ads::AdTracking::AddObserver(
      [this](const std::string& name, const ringfall::ads::AdEventParams* params) {
        events.push_back({name, params ? *params : ringfall::ads::AdEventParams{}});
      });
}

void AdsTest::TearDown() {
  // Removed first, so events raised by the rest of the teardown are not recorded.
  ringfall::ads::AdTracking::RemoveObserver(observer_);
  ringfall::ads::RoundFreeze::Reset();
  engine::Engine::Reset();
  ringfall::platform::MainThreadDispatcher::ClearQueue();
  ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
  sdk.reset();
  ringfall::ads::NativeAds::ResetInstance();
  engine::Templates::Clear();
  engine::SceneManager::ClearScenes();
  // The engine was given a pointer to this fixture's own clock, which is about to be destroyed.
  engine::Time::SetClock(nullptr);
  engine::PlayerPrefs::Close();
  engine::Log::SetEchoEnabled(true);
}

void AdsTest::Frame(float dt) {
  // The clock moves before the tick, so code that runs in the frame reads the time at the frame's
  // end.
  clock.Advance(dt);
  engine::Engine::Tick(dt);
}

void AdsTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void AdsTest::Run(double seconds) {
  // Rounds to the nearest frame: 0.1 s gives 6 frames, 0.01 s gives 1 and 0.005 s gives none.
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
  // Searches from the newest event back. The pointer goes into the events list, so a later
  // recorded event can invalidate it; it is null when no name matches.
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace adstest
