/*
 * Exercises the simulated ad SDK directly: loads, shows, banners, native ads, initialisation and
 * foreground notices. One recorder listens for the rewarded, interstitial and banner callbacks and
 * turns them into short strings, so that a test can compare a single ordered list. Simulated time
 * moves on through Run and Frames, and the recorded callbacks arrive on the SDK's own thread. The
 * usual order is to load, run for the load delay of one second, show, and run past the ad's
 * length; a show uses up the loaded ad, so another one needs a new load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/app_lifecycle.h"
#include "engine/frame/frame_loop.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using Calls = std::vector<std::string>;

// Records the SDK's rewarded and interstitial callbacks and the thread each
// arrived on. Written on the SDK thread, read after WaitIdle.
struct Recorder : ringfall::ads::sdk::RewardedVideoListener,
                  ringfall::ads::sdk::InterstitialListener,
                  ringfall::ads::sdk::BannerListener {
  // One list for three formats keeps their relative order. Interstitial entries begin with "i ",
  // banner entries with "b ", and rewarded ones have no prefix.
  Calls calls;
  // Once set it stays set, so a single callback on the wrong thread is enough to fail a later
  // check.
  bool onMainThread = false;
  // The thread that creates the recorder counts as the main one, so it has to be created on the
  // test's thread.
  std::thread::id main = std::this_thread::get_id();
  void Add(std::string c) {
    onMainThread = onMainThread || std::this_thread::get_id() == main;
    calls.push_back(std::move(c));
  }
  void OnRewardedVideoLoaded(const std::string&) override { Add("loaded"); }
  void OnRewardedVideoLoadFailed(const std::string&, const std::string& code, const std::string&) override {
    Add("loadFailed " + code);
  }
  void OnRewardedVideoPlayStart(const std::string&) override { Add("start"); }
  void OnRewardedVideoPlayEnd(const std::string&) override { Add("end"); }
  void OnRewardedVideoPlayFailed(const std::string&, const std::string& code, const std::string&) override {
    Add("playFailed " + code);
  }
  void OnReward(const std::string&) override { Add("reward"); }
  // The flag becomes part of the text, so an expected list also checks whether the close carried
  // the reward.
  void OnRewardedVideoClosed(const std::string&, bool isReward) override {
    Add(isReward ? "closed rewarded" : "closed");
  }
  void OnRewardedVideoClicked(const std::string&) override { Add("click"); }
  void OnInterstitialLoaded(const std::string&) override { Add("i loaded"); }
  void OnInterstitialLoadFailed(const std::string&, const std::string&, const std::string&) override {
    Add("i loadFailed");
  }
  void OnInterstitialShown(const std::string&) override { Add("i show"); }
  void OnInterstitialShowFailed(const std::string&, const std::string&, const std::string&) override {
    Add("i showFailed");
  }
  // The callbacks with an empty body leave no trace in `calls`, so an expected list says nothing
  // about whether they came.
  void OnInterstitialVideoError(const std::string&, const std::string&, const std::string&) override {}
  void OnInterstitialClosed(const std::string&) override { Add("i close"); }
  void OnInterstitialClicked(const std::string&) override { Add("i click"); }
  void OnInterstitialVideoStarted(const std::string&) override {}
  void OnInterstitialVideoEnded(const std::string&) override { Add("i videoEnd"); }
  void OnBannerLoaded(const std::string&) override { Add("b loaded"); }
  void OnBannerLoadFailed(const std::string&, const std::string&, const std::string&) override { Add("b failed"); }
  void OnBannerImpression(const std::string&) override { Add("b impression"); }
  void OnBannerClicked(const std::string&) override {}
  void OnBannerAutoRefreshed(const std::string&) override {}
  void OnBannerAutoRefreshFailed(const std::string&, const std::string&, const std::string&) override {}
  void OnBannerClosed(const std::string&) override {}
  void OnBannerCloseTapped(const std::string&) override {}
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
  // Brings the rewarded unit to ready and drops the "loaded" entry, so that a list checked
  // afterwards begins with the show. It needs a placement that fills. A failed ASSERT leaves this
  // helper but not the test that called it, and the recorded calls then stay as they are.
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
  // Stops just short of the one-second delay; the 0.1 below completes it, which pins the delay
  // from both sides.
  Run(0.9);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_FALSE(sdk->IsRewardedVideoReady(kReward));
  Run(0.1);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
  // This says something only because a callback has been recorded by now: with an empty list the
  // flag would be false as well.
  EXPECT_FALSE(recorder->onMainThread);
  EXPECT_TRUE(sdk->IsRewardedVideoReady(kReward));
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
}

TEST_F(SimulatedAdSdkTest, NoFillFailsWithTheConfiguredCodeAndLeavesTheUnitIdle) {
  sdk->Placement(kReward).fillRate = 0.0;
  sdk->Placement(kReward).failCode = "1234";
  sdk->LoadRewardedVideo(kReward, {});
  Run(1.0);
  EXPECT_EQ(recorder->calls, Calls{"loadFailed 1234"});
  EXPECT_FALSE(sdk->IsRewardedVideoReady(kReward));
}

TEST_F(SimulatedAdSdkTest, ASecondLoadWhileLoadingIsIgnoredAndASilentLoadNeverAnswers) {
  sdk->LoadRewardedVideo(kReward, {});
  sdk->LoadRewardedVideo(kReward, {});
  // Two seconds would also cover a second load run after the first, so a single "loaded" shows
  // that the second request was dropped and not queued.
  Run(2.0);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
  // With this off, the load reports neither success nor failure, and the unit has not become ready
  // even after a minute.
  sdk->Placement(kInterstitial).loadReports = false;
  sdk->LoadInterstitial(kInterstitial, {});
  Run(60.0);
  EXPECT_EQ(recorder->calls, Calls{"loaded"});
  EXPECT_FALSE(sdk->IsInterstitialReady(kInterstitial));
}

// How each scripted outcome of a shown rewarded video reports, in order.
TEST_F(SimulatedAdSdkTest, ShowOutcomesOfARewardedVideo) {
  struct Case {
    ringfall::ads::sdk::ShowOutcome outcome;
    bool duplicates;
    Calls expected;
  };
  // A skipped video has no "end" and no "reward", and one that fails to show has no "start" or
  // "closed" either. Duplicates repeat the part from "end" on but not the start, so the completed
  // case grows from four entries to seven.
  const Case cases[] = {
      {ringfall::ads::sdk::ShowOutcome::Completed, false, {"start", "end", "reward", "closed rewarded"}},
      {ringfall::ads::sdk::ShowOutcome::Skipped, false, {"start", "closed"}},
      {ringfall::ads::sdk::ShowOutcome::FailedToShow, false, {"playFailed 5001"}},
      {ringfall::ads::sdk::ShowOutcome::Completed,
       true,
       {"start", "end", "reward", "closed rewarded", "end", "reward", "closed rewarded"}},
  };
  for (const Case& c : cases) {
    // The SDK is shared by the cases, so both fields are written each time, also where they go
    // back to their plain value.
    sdk->Placement(kReward).showOutcome = c.outcome;
    sdk->Placement(kReward).duplicateCallbacks = c.duplicates;
    LoadReward();
    sdk->ShowRewardedVideo(kReward, "{}");
    // The ad is used up as soon as the show call returns, before any time has passed.
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kReward));
    // Six seconds reach past the ad's length of five.
    Run(6.0);
    EXPECT_EQ(recorder->calls, c.expected) << ringfall::ads::sdk::ShowOutcomeName(c.outcome);
    EXPECT_FALSE(sdk->IsShowingFullScreen());
  }
}

TEST_F(SimulatedAdSdkTest, ACompletedAdClosesAfterItsLengthAndASkippedOneEarlier) {
  LoadReward();
  sdk->ShowRewardedVideo(kReward, "{}");
  // The ad lasts 5 s: 4.9 is just before its end, and the 0.2 below brings the total to 5.1.
  Run(4.9);
  EXPECT_EQ(recorder->calls, Calls{"start"});
  Run(0.2);
  EXPECT_EQ(recorder->calls.back(), "closed rewarded");
  sdk->Placement(kReward).showOutcome = ringfall::ads::sdk::ShowOutcome::Skipped;
  LoadReward();
  sdk->ShowRewardedVideo(kReward, "{}");
  // A skipped ad is closed by 2.1 s, less than half of the full length.
  Run(2.1);
  EXPECT_EQ(recorder->calls, (Calls{"start", "closed"}));
}

TEST_F(SimulatedAdSdkTest, ShowingWithNothingReadyFails) {
  sdk->ShowRewardedVideo(kReward, "{}");
  sdk->ShowInterstitial(kInterstitial, "{}");
  Frames(2);
  // A rewarded video with nothing loaded fails with 2001, which sets it apart from the 5001 of a
  // scripted show failure. The recorder leaves out the code of the interstitial.
  EXPECT_EQ(recorder->calls, (Calls{"playFailed 2001", "i showFailed"}));
}

TEST_F(SimulatedAdSdkTest, AnInterstitialShowsAndCloses) {
  // At a rate of 1 the click is certain, so it can stand in the expected list.
  sdk->Placement(kInterstitial).clickRate = 1.0;
  sdk->LoadInterstitial(kInterstitial, {});
  Run(1.0);
  sdk->ShowInterstitial(kInterstitial, "{}");
  Run(5.1);
  EXPECT_EQ(recorder->calls, (Calls{"i loaded", "i show", "i click", "i videoEnd", "i close"}));
}

// The banner shows only once loaded; a shown banner keeps its rectangle.
TEST_F(SimulatedAdSdkTest, BannerLoadsShowsAndHides) {
  sdk->ShowBanner(kBanner, ringfall::ads::sdk::PixelRect{1, 2, 3, 4});
  EXPECT_FALSE(sdk->Banner(kBanner).visible);
  sdk->LoadBanner(kBanner, {});
  Run(1.0);
  sdk->ShowBanner(kBanner, ringfall::ads::sdk::PixelRect{1, 2, 3, 4});
  sdk->HideBanner(kBanner);
  // Passes no rectangle, so the {1, 2, 3, 4} of the earlier show has to survive the hide.
  sdk->ShowBanner(kBanner, std::nullopt);
  Frames(1);
  const auto b = sdk->Banner(kBanner);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.rect, (ringfall::ads::sdk::PixelRect{1, 2, 3, 4}));
  // The two shows after the load count one impression each; the show before the load counts none.
  EXPECT_EQ(b.impressions, 2);
  EXPECT_EQ(recorder->calls, (Calls{"b loaded", "b impression", "b impression"}));
}

// A player presenter decides how the ad ends.
TEST_F(SimulatedAdSdkTest, WithAPresenterThePlayerClosesTheAd) {
  // Keeps the callbacks it is handed instead of drawing an ad, so that the test can play the part
  // of the player. Both functions are empty until ShowFullScreen has run, and calling an empty
  // std::function throws.
  struct Presenter : ringfall::ads::sdk::AdPresenter {
    std::function<void(ringfall::ads::sdk::FullScreenEnd)> ended;
    std::function<void()> clicked;
    ringfall::ads::sdk::FullScreenAd shown;
    void ShowFullScreen(const ringfall::ads::sdk::FullScreenAd& ad, std::function<void()> c,
                        std::function<void(ringfall::ads::sdk::FullScreenEnd)> e) override {
      shown = ad;
      clicked = std::move(c);
      ended = std::move(e);
    }
    void ShowBanner(const std::string&, const ringfall::ads::sdk::PixelRect&) override {}
    void HideBanner(const std::string&) override {}
    void ShowNative(const std::string&, const ringfall::ads::sdk::PixelRect&, int) override {}
    void HideNative(const std::string&) override {}
  };
  auto presenter = std::make_shared<Presenter>();
  sdk->SetPresenter(presenter);
  LoadReward();
  sdk->ShowRewardedVideo(kReward, "{}");
  // Six times the normal length: with a presenter set, the ad does not close by itself.
  Run(30.0);  // the player has not closed it
  EXPECT_EQ(recorder->calls, Calls{"start"});
  EXPECT_EQ(presenter->shown.unitId, kReward);
  presenter->clicked();
  // An early close gives "closed" without a reward. If the second end were taken too, "end",
  // "reward" and "closed rewarded" would follow in the list.
  presenter->ended(ringfall::ads::sdk::FullScreenEnd::ClosedEarly);
  presenter->ended(ringfall::ads::sdk::FullScreenEnd::Completed);  // a second end is ignored
  Frames(1);
  EXPECT_EQ(recorder->calls, (Calls{"start", "click", "closed"}));
}

TEST_F(SimulatedAdSdkTest, NativeAdsLoadAutoShowAndReportEveryLoad) {
  std::vector<bool> results;
  // A placement given with the load makes the ad appear in that box once it has loaded, without a
  // separate show call.
  sdk->LoadNative(kNative, ringfall::ads::sdk::NativePlacement{{10, 20, 300, 200}, 1},
                  [&results](bool ok) { results.push_back(ok); });
  Run(1.0);
  EXPECT_TRUE(sdk->Native(kNative).visible);
  EXPECT_EQ(sdk->Native(kNative).box, (ringfall::ads::sdk::PixelRect{10, 20, 300, 200}));
  sdk->DestroyNative(kNative);
  EXPECT_FALSE(sdk->Native(kNative).visible);
  // A load superseded by a destroy still reports, as failed.
  sdk->LoadNative(kNative, std::nullopt, [&results](bool ok) { results.push_back(ok); });
  // Comes before the load's second is over, so that load is still open and has to answer with
  // false. Its callback is not lost: two loads give two results.
  sdk->DestroyNative(kNative);
  Run(1.0);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedAdSdkTest, InitialisationReportsOnceAfterItsDelay) {
  struct Init : ringfall::ads::sdk::InitListener {
    Calls calls;
    void OnSuccess() override { calls.push_back("ok"); }
    void OnFail(const std::string& m) override { calls.push_back("fail " + m); }
  };
  auto ok = std::make_shared<Init>();
  sdk->Initialize("app", "key", ok);
  Run(0.1);
  EXPECT_EQ(ok->calls, Calls{"ok"});
  EXPECT_TRUE(sdk->IsInitialized());
  auto fail = std::make_shared<Init>();
  // Replaces the settings as a whole, so fields not set here, such as the initialisation delay, go
  // to their built-in values.
  sdk->SetSettings([] {
    ringfall::ads::sdk::SdkSettings s;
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
  struct Foreground : ringfall::ads::sdk::ForegroundListener {
    std::vector<bool> onMainThread;  // one entry per notice
    std::thread::id main = std::this_thread::get_id();
    void OnForeground() override { onMainThread.push_back(std::this_thread::get_id() == main); }
  };
  auto listener = std::make_shared<Foreground>();
  ringfall::ads::sdk::AdPlatform& platform = *sdk;
  engine::AppLifecycle::OnFocusChanged(false);  // lost before anyone listens
  // The focus was lost before this call, yet the coming return has to count, so the SDK must know
  // its background state without having a listener.
  platform.SetForegroundListener(listener);
  EXPECT_TRUE(sdk->InBackground());
  engine::AppLifecycle::OnFocusChanged(true);
  // Read without running any frame, because the notice is delivered within OnFocusChanged; false
  // stands for the SDK's thread.
  EXPECT_EQ(listener->onMainThread, std::vector<bool>{false});
  engine::AppLifecycle::OnFocusChanged(true);  // no loss in between: no return
  EXPECT_EQ(listener->onMainThread.size(), 1u);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(true);
  // Two losses in a row followed by one return make one notice, so the count goes from 1 to 2.
  EXPECT_EQ(listener->onMainThread.size(), 2u);
  platform.SetForegroundListener(nullptr);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(true);
  EXPECT_EQ(listener->onMainThread.size(), 2u);
  // The background state is still followed after the listener has been removed.
  EXPECT_FALSE(sdk->InBackground());
}

}  // namespace
}  // namespace adstest
