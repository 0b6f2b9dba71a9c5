/*
 * Checks that ad shows still end in one result when SDK reports arrive on other threads, repeated
 * or at the same time. Since SetUp turns the delivery wait off, the number of frames until a
 * callback is not fixed: tests tick with TickUntil until a condition holds, then let the rest
 * drain before comparing, so that a surplus result would be seen. The handlers change plain ints
 * and vectors without a lock, which relies on their being called on the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "ads/mediation_ad_adapter.h"
#include "ads/native_ads.h"
#include "ads/reentry_ads.h"
#include "ads/rewarded_ad_prompt.h"
#include "engine/device/app_lifecycle.h"
#include "engine/frame/frame_loop.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::AdManager;
using ringfall::ads::ListenerScope;

// Callbacks arrive on the SDK's thread while the main thread keeps ticking:
// the pump does not wait for them, so they race with the frames.
class AdsCallbacksMtTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Has to follow the base SetUp, which creates the SDK.
    sdk->SetDeliveryWait(false);
  }
  // Ticks until `done` holds (or a generous frame budget runs out).
  template <class Pred>
  bool TickUntil(Pred done, int maxFrames = 20000) {
    // The condition is tested before each frame and once more after the loop, so success on the
    // last frame still counts.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Frame();
      std::this_thread::yield();
    }
    return done();
  }
  // WaitIdle lets the SDK finish its pending work; the frames after it run what that work queued
  // for the main thread.
  void Settle() {
    sdk->WaitIdle();
    Frames(3);
  }
};

TEST_F(AdsCallbacksMtTest, EveryRewardedVideoPathEndsInOneResultCode) {
  struct Case {
    const char* name;
    double fill;
    ringfall::ads::sdk::ShowOutcome outcome;
    bool duplicates;
    int expected;
  };
  const Case cases[] = {
      {"rewarded", 1.0, ringfall::ads::sdk::ShowOutcome::Completed, false, 4},
      {"rewarded, reported twice", 1.0, ringfall::ads::sdk::ShowOutcome::Completed, true, 4},
      {"closed early", 1.0, ringfall::ads::sdk::ShowOutcome::Skipped, false, 0},
      {"closed early, reported twice", 1.0, ringfall::ads::sdk::ShowOutcome::Skipped, true, 0},
      {"failed to show", 1.0, ringfall::ads::sdk::ShowOutcome::FailedToShow, false, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a reset engine and a new SDK with the same settings, so no ready ad or
    // late callback carries over. The delivery wait belongs to the SDK object and must be turned
    // off again.
    engine::Engine::Reset();
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(sdk->Settings());
    sdk->SetDeliveryWait(false);
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    sdk->Placement(kReward).fillRate = c.fill;
    // Interstitials never fill here, so a rewarded video is the only ad that can produce the
    // result.
    sdk->Placement(kInterstitial).fillRate = 0.0;
    sdk->Placement(kReward).showOutcome = c.outcome;
    sdk->Placement(kReward).duplicateCallbacks = c.duplicates;
    AdManager* ads = AdManager::Instance();
    ads->InitAd({MediationConfig()}, GameConfig(30));
    ASSERT_TRUE(TickUntil([&] { return ads->IsRewardedVideoReady(); })) << c.name;
    std::vector<int> results;
    ringfall::ads::RewardedAdPrompt::GetOrCreate()->ShowRewardVideoForResult(
        "GoOnGame", ringfall::ads::kAdResultThreeReviveMoney, [&results](int code) { results.push_back(code); },
        ListenerScope::ForRun());
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); })) << c.name;
    // Waiting for the first result is not enough: a duplicate report could still add a second one,
    // which the comparison would then catch.
    Settle();
    EXPECT_EQ(results, std::vector<int>{c.expected}) << c.name;
  }
}

// Several SDK threads report the same show's reward and close at once.
TEST_F(AdsCallbacksMtTest, DuplicateReportsFromManyThreadsGrantOneReward) {
  AdManager* ads = AdManager::Instance();
  ads->InitAd({MediationConfig()}, GameConfig(30));
  ASSERT_TRUE(TickUntil([&] { return ads->IsRewardedVideoReady(); }));
  sdk->Placement(kReward).showOutcome = ringfall::ads::sdk::ShowOutcome::Skipped;
  sdk->Placement(kReward).skipAfterSeconds = 1e6;  // the threads below report the end
  int rewards = 0;
  int dismissals = 0;
  auto listener = std::make_shared<ringfall::ads::AdShowListener>();
  listener->onClosed += [&rewards](const std::string&) { ++rewards; };
  listener->onDismissed += [&dismissals](const std::string&) { ++dismissals; };
  ads->ShowRewardedVideo(listener, "GoOnGame");
  auto adapter = ads->Adapter();
  ASSERT_NE(adapter, nullptr);
  // Fetched on the main thread and copied into each worker, so the workers do not go through the
  // manager or adapter.
  auto callback = adapter->rewardCallback;
  std::atomic<bool> go{false};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The workers spin until go is set, so that they start together; in all they make 4 x 50 x 3 =
    // 600 reports.
    threads.emplace_back([&, callback] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 50; ++i) {
        callback->OnReward(kReward);
        // Even rounds report a rewarded close, odd ones an unrewarded close. Within each thread
        // the first end report is the rewarded close of round 0, after OnReward, so whichever
        // thread comes first, the accepted end is a reward.
        callback->OnRewardedVideoClosed(kReward, i % 2 == 0);
        callback->OnRewardedVideoPlayFailed(kReward, "1", "late");
      }
      ++finished;
    });
  }
  // The frames that follow have no length, so they deliver callbacks without moving the show
  // towards its own end.
  go = true;
  while (finished.load() < 4) Frame(0.0f);
  for (auto& t : threads) t.join();
  // With the workers joined, these frames run whatever is still queued before the counts are read.
  Frames(3);
  // The sum rules out a second ending of either sort; the next check says which one it was.
  EXPECT_EQ(rewards + dismissals, 1);
  EXPECT_EQ(rewards, 1);
}

// Platform notices from several threads reach the game on the main thread only.
TEST_F(AdsCallbacksMtTest, PlatformNoticesFromManyThreadsAreAppliedOnTheMainThread) {
  AdManager* ads = AdManager::Instance();
  auto config = MediationConfig();
  config.enableReenterAd = true;
  ads->InitAd({config}, GameConfig(0));  // one interstitial, no reload
  ASSERT_TRUE(TickUntil([&] { return ads->CanShowInterstitial(); }));
  ringfall::ads::ReentryAds::ComebackInterstitial foreground;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      // Adding t shifts the pattern, so neighbouring threads report opposite results for the same
      // i.
      for (int i = 0; i < 100; ++i) ringfall::ads::NativeAds::OnLoadResult((i + t) % 2 == 0);
      // Once per thread, which makes three foreground notices competing for one ready
      // interstitial.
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
  // The frame loop above does not count this thread, so it may still be sending notices until this
  // join.
  focus.join();
  // Normal frames let game time pass again, so the shown ad can reach its end.
  TickUntil([&] { return !sdk->IsShowingFullScreen() && EventCount("Interstitial_RequestShow") > 0; });
  Settle();
  // One interstitial was ready: the first notice shows it, the others find none.
  EXPECT_GE(EventCount("Interstitial_RequestShow"), 1);
  EXPECT_EQ(EventCount("Uparpu_Interstitial_Show"), 1);
}

}  // namespace
}  // namespace adstest
