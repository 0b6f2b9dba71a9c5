#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "ads/application_state_listener.h"
#include "ads/mediation_ad_adapter.h"
#include "ads/native_ad_plugin.h"
#include "ads/rewarded_ad_prompt.h"
#include "ads_fixture.h"
#include "engine/device/app_lifecycle.h"
#include "engine/frame/frame_loop.h"

namespace adstest {
namespace {

using OrvoGames::ad::AdManager;
using OrvoGames::ad::ListenerScope;

// Callbacks arrive on the SDK's thread while the main thread keeps ticking:
// the pump does not wait for them, so they race with the frames.
class AdsCallbacksMtTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    sdk->SetDeliveryWait(false);
  }
  // Ticks until `done` holds (or a generous frame budget runs out).
  template <class Pred>
  bool TickUntil(Pred done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Frame();
      std::this_thread::yield();
    }
    return done();
  }
  void Settle() {
    sdk->WaitIdle();
    Frames(3);
  }
};

TEST_F(AdsCallbacksMtTest, EveryRewardedVideoPathEndsInOneResultCode) {
  struct Case {
    const char* name;
    double fill;
    adsdk::ShowOutcome outcome;
    bool duplicates;
    int expected;
  };
  const Case cases[] = {
      {"rewarded", 1.0, adsdk::ShowOutcome::Completed, false, 4},
      {"rewarded, reported twice", 1.0, adsdk::ShowOutcome::Completed, true, 4},
      {"closed early", 1.0, adsdk::ShowOutcome::Skipped, false, 0},
      {"closed early, reported twice", 1.0, adsdk::ShowOutcome::Skipped, true, 0},
      {"failed to show", 1.0, adsdk::ShowOutcome::FailedToShow, false, 0},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    sdk = adsdk::SimulatedAdSdk::Create(sdk->settings());
    sdk->SetDeliveryWait(false);
    adsdk::SimulatedAdSdk::Install(sdk);
    sdk->placement(kReward).fillRate = c.fill;
    sdk->placement(kInterstitial).fillRate = 0.0;
    sdk->placement(kReward).showOutcome = c.outcome;
    sdk->placement(kReward).duplicateCallbacks = c.duplicates;
    AdManager* ads = AdManager::Instance();
    ads->InitAd({MediationConfig()}, GameConfig(30));
    ASSERT_TRUE(TickUntil([&] { return ads->isRewardReady(); })) << c.name;
    std::vector<int> results;
    OrvoGames::ad::RewardedAdPrompt::GetOrCreate()->ShowRewardVideoForResult(
        "GoOnGame", OrvoGames::ad::kAdResultThreeReviveMoney, [&results](int code) { results.push_back(code); },
        ListenerScope::ForRun());
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); })) << c.name;
    Settle();
    EXPECT_EQ(results, std::vector<int>{c.expected}) << c.name;
  }
}

// Several SDK threads report the same show's reward and close at once.
TEST_F(AdsCallbacksMtTest, DuplicateReportsFromManyThreadsGrantOneReward) {
  AdManager* ads = AdManager::Instance();
  ads->InitAd({MediationConfig()}, GameConfig(30));
  ASSERT_TRUE(TickUntil([&] { return ads->isRewardReady(); }));
  sdk->placement(kReward).showOutcome = adsdk::ShowOutcome::Skipped;
  sdk->placement(kReward).skipAfterSeconds = 1e6;  // the threads below report the end
  int rewards = 0;
  int dismissals = 0;
  auto listener = std::make_shared<OrvoGames::ad::AdShowListener>();
  listener->onCloseListener += [&rewards](const std::string&) { ++rewards; };
  listener->onDissmissListener += [&dismissals](const std::string&) { ++dismissals; };
  ads->ShowRewardBasedVideoWithKey(listener, "GoOnGame");
  auto adapter = ads->adapter();
  ASSERT_NE(adapter, nullptr);
  auto callback = adapter->rewardCallback;
  std::atomic<bool> go{false};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, callback] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 50; ++i) {
        callback->onReward(kReward);
        callback->onRewardedVideoAdClosed(kReward, i % 2 == 0);
        callback->onRewardedVideoAdPlayFailed(kReward, "1", "late");
      }
      ++finished;
    });
  }
  go = true;
  while (finished.load() < 4) Frame(0.0f);
  for (auto& t : threads) t.join();
  Frames(3);
  EXPECT_EQ(rewards + dismissals, 1);
  EXPECT_EQ(rewards, 1);
}

// Platform notices from several threads reach the game on the main thread only.
TEST_F(AdsCallbacksMtTest, PlatformNoticesFromManyThreadsAreAppliedOnTheMainThread) {
  AdManager* ads = AdManager::Instance();
  auto config = MediationConfig();
  config.enableReenterAd = true;
  ads->InitAd({config}, GameConfig(0));  // one interstitial, no reload
  ASSERT_TRUE(TickUntil([&] { return ads->canShowInterstitialAd(); }));
  OrvoGames::Android::ApplicationStateListener foreground;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) OrvoGames::ad::NativeAdPlugin::OnLoadOver((i + t) % 2 == 0);
      foreground.OnForeground();
      ++finished;
    });
  }
  std::thread focus([] {
    for (int i = 0; i < 20; ++i) {
      engine::AppLifecycle::OnFocusChanged(false);
      engine::AppLifecycle::OnFocusChanged(true);
    }
  });
  // Frames without game time while the threads run: the shown ad stays up.
  while (finished.load() < 3) Frame(0.0f);
  for (auto& t : threads) t.join();
  focus.join();
  TickUntil([&] { return !sdk->isShowingFullScreen() && EventCount("Interstitial_RequestShow") > 0; });
  Settle();
  // One interstitial was ready: the first notice shows it, the others find none.
  EXPECT_GE(EventCount("Interstitial_RequestShow"), 1);
  EXPECT_EQ(EventCount("Uparpu_Interstitial_Show"), 1);
}

}  // namespace
}  // namespace adstest
