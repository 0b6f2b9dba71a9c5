#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "engine/core/time.h"
#include "engine/device/app_lifecycle.h"
#include "engine/frame/frame_loop.h"

namespace adstest {
namespace {

using Calls = std::vector<std::string>;

// Records the SDK's rewarded and interstitial callbacks and the thread each
// arrived on. Written on the SDK thread, read after WaitIdle.
struct Recorder : adsdk::RewardedVideoListener, adsdk::InterstitialListener, adsdk::BannerListener {
  Calls calls;
  bool onMainThread = false;
  std::thread::id main = std::this_thread::get_id();
  void Add(std::string c) {
    onMainThread = onMainThread || std::this_thread::get_id() == main;
    calls.push_back(std::move(c));
  }
  void onRewardedVideoAdLoaded(const std::string&) override { Add("loaded"); }
  void onRewardedVideoAdFailed(const std::string&, const std::string& code, const std::string&) override {
    Add("loadFailed " + code);
  }
  void onRewardedVideoAdPlayStart(const std::string&) override { Add("start"); }
  void onRewardedVideoAdPlayEnd(const std::string&) override { Add("end"); }
  void onRewardedVideoAdPlayFailed(const std::string&, const std::string& code, const std::string&) override {
    Add("playFailed " + code);
  }
  void onReward(const std::string&) override { Add("reward"); }
  void onRewardedVideoAdClosed(const std::string&, bool isReward) override {
    Add(isReward ? "closed rewarded" : "closed");
  }
  void onRewardedVideoAdPlayClicked(const std::string&) override { Add("click"); }
  void onInterstitialAdLoaded(const std::string&) override { Add("i loaded"); }
  void onInterstitialAdLoadFail(const std::string&, const std::string&, const std::string&) override {
    Add("i loadFailed");
  }
  void onInterstitialAdShow(const std::string&) override { Add("i show"); }
  void onInterstitialAdFailedToShow(const std::string&, const std::string&, const std::string&) override {
    Add("i showFailed");
  }
  void onInterstitialAdVideoError(const std::string&, const std::string&, const std::string&) override {}
  void onInterstitialAdClose(const std::string&) override { Add("i close"); }
  void onInterstitialAdClick(const std::string&) override { Add("i click"); }
  void onInterstitialAdStartPlayingVideo(const std::string&) override {}
  void onInterstitialAdEndPlayingVideo(const std::string&) override { Add("i videoEnd"); }
  void onBannerLoaded(const std::string&) override { Add("b loaded"); }
  void onBannerFailed(const std::string&, const std::string&, const std::string&) override { Add("b failed"); }
  void onBannerImpression(const std::string&) override { Add("b impression"); }
  void onBannerClicked(const std::string&) override {}
  void onBannerAutoRefresh(const std::string&) override {}
  void onBannerAutoRefreshFail(const std::string&, const std::string&, const std::string&) override {}
  void onBannerClose(const std::string&) override {}
  void onBannerCloseButtonTapped(const std::string&) override {}
};

class SimulatedAdSdkTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    recorder = std::make_shared<Recorder>();
    sdk->SetRewardedVideoListener(recorder);
    sdk->SetInterstitialListener(recorder);
    sdk->SetBannerListener(recorder);
  }
  void LoadReward() {
    sdk->LoadRewardedVideo(kReward, {});
    Run(1.0);
    ASSERT_TRUE(sdk->IsRewardedVideoReady(kReward));
    recorder->calls.clear();
  }
  std::shared_ptr<Recorder> recorder;
};

TEST_F(SimulatedAdSdkTest, ALoadReportsAfterItsDelayOnTheSdkThread) {
  sdk->LoadRewardedVideo(kReward, {});
  Run(0.9);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_FALSE(sdk->IsRewardedVideoReady(kReward));
  Run(0.1);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
  EXPECT_FALSE(recorder->onMainThread);
  EXPECT_TRUE(sdk->IsRewardedVideoReady(kReward));
  EXPECT_EQ(sdk->stats(kReward).loads, 1);
}

TEST_F(SimulatedAdSdkTest, NoFillFailsWithTheConfiguredCodeAndLeavesTheUnitIdle) {
  sdk->placement(kReward).fillRate = 0.0;
  sdk->placement(kReward).failCode = "1234";
  sdk->LoadRewardedVideo(kReward, {});
  Run(1.0);
  EXPECT_EQ(recorder->calls, Calls{"loadFailed 1234"});
  EXPECT_FALSE(sdk->IsRewardedVideoReady(kReward));
}

TEST_F(SimulatedAdSdkTest, ASecondLoadWhileLoadingIsIgnoredAndASilentLoadNeverAnswers) {
  sdk->LoadRewardedVideo(kReward, {});
  sdk->LoadRewardedVideo(kReward, {});
  Run(2.0);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
  sdk->placement(kInterstitial).loadReports = false;
  sdk->LoadInterstitial(kInterstitial, {});
  Run(60.0);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
  EXPECT_FALSE(sdk->IsInterstitialReady(kInterstitial));
}

// How each scripted outcome of a shown rewarded video reports, in order.
TEST_F(SimulatedAdSdkTest, ShowOutcomesOfARewardedVideo) {
  struct Case {
    adsdk::ShowOutcome outcome;
    bool duplicates;
    Calls expected;
  };
  const Case cases[] = {
      {adsdk::ShowOutcome::Completed, false, {"start", "end", "reward", "closed rewarded"}},
      {adsdk::ShowOutcome::Skipped, false, {"start", "closed"}},
      {adsdk::ShowOutcome::FailedToShow, false, {"playFailed 5001"}},
      {adsdk::ShowOutcome::Completed, true,
       {"start", "end", "reward", "closed rewarded", "end", "reward", "closed rewarded"}},
  };
  for (const Case& c : cases) {
    sdk->placement(kReward).showOutcome = c.outcome;
    sdk->placement(kReward).duplicateCallbacks = c.duplicates;
    LoadReward();
    sdk->ShowRewardedVideo(kReward, "{}");
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kReward));
    Run(6.0);
    EXPECT_EQ(recorder->calls, c.expected) << adsdk::ShowOutcomeName(c.outcome);
    EXPECT_FALSE(sdk->isShowingFullScreen());
  }
}

TEST_F(SimulatedAdSdkTest, ACompletedAdClosesAfterItsLengthAndASkippedOneEarlier) {
  LoadReward();
  sdk->ShowRewardedVideo(kReward, "{}");
  Run(4.9);
  EXPECT_EQ(recorder->calls, Calls{"start"});
  Run(0.2);
  EXPECT_EQ(recorder->calls.back(), "closed rewarded");
  sdk->placement(kReward).showOutcome = adsdk::ShowOutcome::Skipped;
  LoadReward();
  sdk->ShowRewardedVideo(kReward, "{}");
  Run(2.1);
  EXPECT_EQ(recorder->calls, (Calls{"start", "closed"}));
}

TEST_F(SimulatedAdSdkTest, ShowingWithNothingReadyFails) {
  sdk->ShowRewardedVideo(kReward, "{}");
  sdk->ShowInterstitial(kInterstitial, "{}");
  Frames(2);
  EXPECT_EQ(recorder->calls, (Calls{"playFailed 2001", "i showFailed"}));
}

TEST_F(SimulatedAdSdkTest, AnInterstitialShowsAndCloses) {
  sdk->placement(kInterstitial).clickRate = 1.0;
  sdk->LoadInterstitial(kInterstitial, {});
  Run(1.0);
  sdk->ShowInterstitial(kInterstitial, "{}");
  Run(5.1);
  EXPECT_EQ(recorder->calls, (Calls{"i loaded", "i show", "i click", "i videoEnd", "i close"}));
}

// The banner shows only once loaded; a shown banner keeps its rectangle.
TEST_F(SimulatedAdSdkTest, BannerLoadsShowsAndHides) {
  sdk->ShowBanner(kBanner, adsdk::PixelRect{1, 2, 3, 4});
  EXPECT_FALSE(sdk->banner(kBanner).visible);
  sdk->LoadBanner(kBanner, {});
  Run(1.0);
  sdk->ShowBanner(kBanner, adsdk::PixelRect{1, 2, 3, 4});
  sdk->HideBanner(kBanner);
  sdk->ShowBanner(kBanner, std::nullopt);
  Frames(1);
  const auto b = sdk->banner(kBanner);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.rect, (adsdk::PixelRect{1, 2, 3, 4}));
  EXPECT_EQ(b.impressions, 2);
  EXPECT_EQ(recorder->calls, (Calls{"b loaded", "b impression", "b impression"}));
}

// A player presenter decides how the ad ends.
TEST_F(SimulatedAdSdkTest, WithAPresenterThePlayerClosesTheAd) {
  struct Presenter : adsdk::AdPresenter {
    std::function<void(adsdk::FullScreenEnd)> ended;
    std::function<void()> clicked;
    adsdk::FullScreenAd shown;
    void ShowFullScreen(const adsdk::FullScreenAd& ad, std::function<void()> c,
                        std::function<void(adsdk::FullScreenEnd)> e) override {
      shown = ad;
      clicked = std::move(c);
      ended = std::move(e);
    }
    void ShowBanner(const std::string&, const adsdk::PixelRect&) override {}
    void HideBanner(const std::string&) override {}
    void ShowNative(const std::string&, const adsdk::PixelRect&, int) override {}
    void HideNative(const std::string&) override {}
  };
  auto presenter = std::make_shared<Presenter>();
  sdk->SetPresenter(presenter);
  LoadReward();
  sdk->ShowRewardedVideo(kReward, "{}");
  Run(30.0);  // the player has not closed it
  EXPECT_EQ(recorder->calls, Calls{"start"});
  EXPECT_EQ(presenter->shown.unitId, kReward);
  presenter->clicked();
  presenter->ended(adsdk::FullScreenEnd::ClosedEarly);
  presenter->ended(adsdk::FullScreenEnd::Completed);  // a second end is ignored
  Frames(1);
  EXPECT_EQ(recorder->calls, (Calls{"start", "click", "closed"}));
}

TEST_F(SimulatedAdSdkTest, NativeAdsLoadAutoShowAndReportEveryLoad) {
  std::vector<bool> results;
  sdk->LoadNative(kNative, adsdk::NativePlacement{{10, 20, 300, 200}, 1},
                  [&results](bool ok) { results.push_back(ok); });
  Run(1.0);
  EXPECT_TRUE(sdk->native(kNative).visible);
  EXPECT_EQ(sdk->native(kNative).box, (adsdk::PixelRect{10, 20, 300, 200}));
  sdk->DestroyNative(kNative);
  EXPECT_FALSE(sdk->native(kNative).visible);
  // A load superseded by a destroy still reports, as failed.
  sdk->LoadNative(kNative, std::nullopt, [&results](bool ok) { results.push_back(ok); });
  sdk->DestroyNative(kNative);
  Run(1.0);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedAdSdkTest, InitialisationReportsOnceAfterItsDelay) {
  struct Init : adsdk::InitListener {
    Calls calls;
    void onSuccess() override { calls.push_back("ok"); }
    void onFail(const std::string& m) override { calls.push_back("fail " + m); }
  };
  auto ok = std::make_shared<Init>();
  sdk->Initialize("app", "key", ok);
  Run(0.1);
  EXPECT_EQ(ok->calls, Calls{"ok"});
  EXPECT_TRUE(sdk->initialized());
  auto fail = std::make_shared<Init>();
  sdk->SetSettings([] {
    adsdk::SdkSettings s;
    s.initSucceeds = false;
    s.initFailMessage = "no network";
    return s;
  }());
  sdk->Initialize("app", "key", fail);
  Run(0.3);
  EXPECT_EQ(fail->calls, Calls{"fail no network"});
}

// An engine reset drops the pump's stage; the SDK registers again.
TEST_F(SimulatedAdSdkTest, KeepsPumpingAfterAnEngineReset) {
  engine::Engine::Reset();
  sdk->LoadRewardedVideo(kReward, {});
  Run(1.0);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
}

// The window's focus coming back after a loss is the app's return to the
// foreground: the listener hears it once per return, on the SDK's thread,
// before the focus change returns.
TEST_F(SimulatedAdSdkTest, AReturnOfTheFocusAfterALossIsAForegroundNotice) {
  struct Foreground : adsdk::ForegroundListener {
    std::vector<bool> onMainThread;  // one entry per notice
    std::thread::id main = std::this_thread::get_id();
    void OnForeground() override { onMainThread.push_back(std::this_thread::get_id() == main); }
  };
  auto listener = std::make_shared<Foreground>();
  adsdk::AdPlatform& platform = *sdk;
  engine::AppLifecycle::OnFocusChanged(false);  // lost before anyone listens
  platform.SetForegroundListener(listener);
  EXPECT_TRUE(sdk->inBackground());
  engine::AppLifecycle::OnFocusChanged(true);
  EXPECT_EQ(listener->onMainThread, std::vector<bool>{false});
  engine::AppLifecycle::OnFocusChanged(true);  // no loss in between: no return
  EXPECT_EQ(listener->onMainThread.size(), 1u);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(true);
  EXPECT_EQ(listener->onMainThread.size(), 2u);
  platform.SetForegroundListener(nullptr);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(true);
  EXPECT_EQ(listener->onMainThread.size(), 2u);
  EXPECT_FALSE(sdk->inBackground());
}

}  // namespace
}  // namespace adstest
