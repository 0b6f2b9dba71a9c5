/*
 * Runs MediationAdAdapter against the simulated SDK and checks how loads, shows and errors come
 * back to the game. Tests script a placement first, then preload, run 1.1 s for the load to
 * report, and show; Stats() and the tracked events tell what reached the SDK. While a load is
 * pending its kind is busy and further preloads are skipped, so a show or a time-out has to free
 * the kind again. The last tests go through AdManager to check which settings get the adapter and
 * what happens when none do.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/mediation_ad_adapter.h"
#include "engine/core/log_capture.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::MediationAdAdapter;
using Calls = std::vector<std::string>;

class MediationAdapterTest : public AdsTest {
 protected:
  // Builds the adapter without AdManager, so nothing is loaded until the test asks for it.
  std::shared_ptr<MediationAdAdapter> Make(OrvoGames::Config::AdConfig config = MediationConfig()) {
    auto a = std::make_shared<MediationAdAdapter>();
    a->Init(config.appID, config.appKey, config);
    return a;
  }
  // Only requests the load. The ad becomes ready once Run has let the SDK report back, and a call
  // that finds the kind ready or busy does nothing.
  void LoadRewardOnce(MediationAdAdapter& a) { a.PreloadRewardedVideo(); }
  std::shared_ptr<ListenerLog> ShowReward(MediationAdAdapter& a) {
    auto log = std::make_shared<ListenerLog>();
    a.ShowRewardedVideo(RecordingListener(log), "Revive");
    return log;
  }
};

TEST_F(MediationAdapterTest, AReadyRewardedVideoIsShownAndTracked) {
  auto a = Make();
  LoadRewardOnce(*a);
  Run(1.1);
  ASSERT_TRUE(a->CanShowRewardedVideo());
  auto log = ShowReward(*a);
  // Long enough for the simulated video to play to its end without a click.
  Run(5.2);
  EXPECT_EQ(log->calls, (Calls{"show", "close"}));
  ASSERT_NE(LastEvent("Uparpu_RewardedVideo_Show"), nullptr);
  EXPECT_EQ(LastEvent("Uparpu_RewardedVideo_Show")->params, (ringfall::ads::AdEventParams{{"position", "Revive"}}));
  EXPECT_FALSE(a->rewardCallback->IsBusy());  // free for the next load
}

// How the SDK's reports end a show, per scripted outcome; the final listener
// call is always exactly one.
TEST_F(MediationAdapterTest, EachShowOutcomeEndsInOneFinalCall) {
  struct Case {
    ringfall::ads::sdk::ShowOutcome outcome;
    bool duplicates;
    Calls expected;
  };
  // Duplicate callbacks leave the expected calls unchanged, so a repeated report must be ignored.
  // A show that fails never reports "show", which leaves "error" as its single call.
  const Case cases[] = {
      {ringfall::ads::sdk::ShowOutcome::Completed, false, {"show", "close"}},
      {ringfall::ads::sdk::ShowOutcome::Completed, true, {"show", "close"}},
      {ringfall::ads::sdk::ShowOutcome::Skipped, false, {"show", "dismiss"}},
      {ringfall::ads::sdk::ShowOutcome::Skipped, true, {"show", "dismiss"}},
      {ringfall::ads::sdk::ShowOutcome::FailedToShow, false, {"error"}},
  };
  auto a = Make();
  // One adapter serves all the cases, so each case also proves that the show before it left the
  // kind free to load again.
  for (const Case& c : cases) {
    sdk->Placement(kReward).showOutcome = c.outcome;
    sdk->Placement(kReward).duplicateCallbacks = c.duplicates;
    LoadRewardOnce(*a);
    Run(1.1);
    auto log = ShowReward(*a);
    Run(6.0);
    EXPECT_EQ(log->calls, c.expected) << ringfall::ads::sdk::ShowOutcomeName(c.outcome)
                                      << (c.duplicates ? " twice" : "");
  }
}

// The reward report before the close decides, whatever the close says.
TEST_F(MediationAdapterTest, RewardThenCloseWithoutFlagIsARewardAndCloseAloneIsADismiss) {
  struct Case {
    bool rewardCallback;
    bool closeFlag;
    const char* expected;
  };
  for (const Case c : {Case{true, false, "close"}, Case{false, true, "close"}, Case{false, false, "dismiss"}}) {
    // A fresh SDK with the same settings keeps the scripted placement and the unfinished show of
    // the last case out of this one.
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(sdk->Settings());
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    sdk->Placement(kReward).showOutcome = ringfall::ads::sdk::ShowOutcome::Skipped;
    sdk->Placement(kReward).skipAfterSeconds = 1000;  // the test reports the end itself
    auto a = Make();
    LoadRewardOnce(*a);
    Run(1.1);
    auto log = ShowReward(*a);
    Frames(2);
    auto cb = a->rewardCallback;
    sdk->PostCallback([cb, c] {
      // Either sign is enough for "close": the reward report with a false flag, or a true flag
      // with no report. Only when both are absent does the show end as "dismiss".
      if (c.rewardCallback) cb->OnReward(kReward);
      cb->OnRewardedVideoClosed(kReward, c.closeFlag);
    });
    // WaitIdle makes sure the posted reports have run, and the frame after it lets the main thread
    // pass the result to the listener. Both are needed before the log is read.
    sdk->WaitIdle();
    Frames(1);
    EXPECT_EQ(log->calls, (Calls{"show", c.expected})) << c.rewardCallback << c.closeFlag;
  }
}

TEST_F(MediationAdapterTest, ShowingWithNothingReadyCallsNoListener) {
  auto a = Make();
  auto log = ShowReward(*a);
  auto ilog = std::make_shared<ListenerLog>();
  a->ShowInterstitial(RecordingListener(ilog), "GameOver");
  Run(10.0);
  EXPECT_TRUE(log->calls.empty());
  EXPECT_TRUE(ilog->calls.empty());
  // The request stops in the adapter and never becomes a show in the SDK.
  EXPECT_EQ(sdk->Stats(kReward).shows, 0);
}

// A failed interstitial show ends the show for the caller with an error.
TEST_F(MediationAdapterTest, AnInterstitialThatFailsToShowReportsAnError) {
  sdk->Placement(kInterstitial).showOutcome = ringfall::ads::sdk::ShowOutcome::FailedToShow;
  auto a = Make();
  a->PreloadInterstitial();
  Run(1.1);
  auto log = std::make_shared<ListenerLog>();
  a->ShowInterstitial(RecordingListener(log), "GameOver");
  Run(1.0);
  EXPECT_EQ(log->calls, Calls{"error"});
  // A failed show must free the kind too, or later preloads would be skipped as busy.
  EXPECT_FALSE(a->interstitialCallback->IsBusy());
}

TEST_F(MediationAdapterTest, WithoutATimeOutASilentLoadKeepsTheKindBusy) {
  // The SDK takes the load but reports neither success nor failure.
  sdk->Placement(kReward).loadReports = false;
  auto a = Make();
  LoadRewardOnce(*a);
  Run(600.0);
  LoadRewardOnce(*a);
  // Ten minutes on, the second preload is still skipped, so the SDK has seen one load.
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  EXPECT_TRUE(a->rewardCallback->IsBusy());
  EXPECT_EQ(EventCount("RewardBusyTimeout"), 0);
}

TEST_F(MediationAdapterTest, ALoadTimeOutClearsTheBusyStateAndLoadsAgain) {
  sdk->Placement(kReward).loadReports = false;
  auto config = MediationConfig();
  config.loadTimeout = 30;
  auto a = Make(config);
  LoadRewardOnce(*a);
  // At 29 s the load is inside its 30 s limit, so the next preload is skipped and the count stays
  // at 1. Two more seconds make 31, past the limit, and the preload after that goes through.
  Run(29.0);
  LoadRewardOnce(*a);
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  Run(2.0);
  // Reports are switched back on before the retry, so that the second load can finish and make the
  // ad ready.
  sdk->Placement(kReward).loadReports = true;
  LoadRewardOnce(*a);
  EXPECT_EQ(EventCount("RewardBusyTimeout"), 1);
  EXPECT_EQ(sdk->Stats(kReward).loads, 2);
  Run(1.1);
  EXPECT_TRUE(a->CanShowRewardedVideo());
}

TEST_F(MediationAdapterTest, ReadyOrBusyKindsSkipTheLoad) {
  auto a = Make();
  LoadRewardOnce(*a);
  LoadRewardOnce(*a);  // busy
  Run(1.1);
  LoadRewardOnce(*a);  // ready
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  auto off = MediationConfig();
  off.enableReward = false;
  // A unit of its own keeps this adapter's count apart from the one load made above.
  off.rewardID = "other";
  auto b = Make(off);
  LoadRewardOnce(*b);
  EXPECT_EQ(sdk->Stats("other").loads, 0);
  EXPECT_FALSE(b->CanShowRewardedVideo());
}

// Errors are counted between flushes; a flush waits for the report interval.
TEST_F(MediationAdapterTest, LoadErrorsAreBatchedIntoEvents) {
  // With a fill rate of 0 each load fails, and so adds one error with the message below.
  sdk->Placement(kReward).fillRate = 0.0;
  sdk->Placement(kReward).failMessage = "no fill";
  auto config = MediationConfig();
  config.enableErrorReport = true;
  config.reportInterval = 60;
  auto a = Make(config);
  LoadRewardOnce(*a);
  Run(1.1);
  LoadRewardOnce(*a);  // first flush: the one error so far
  ASSERT_EQ(EventCount("RewardError"), 1);
  // The key is the unit's name with the failure message joined straight on, and the value is the
  // number of such errors since the last flush.
  EXPECT_EQ(LastEvent("RewardError")->params, (ringfall::ads::AdEventParams{{"reward-unitno fill", "1"}}));
  Run(1.1);            // second error
  LoadRewardOnce(*a);  // within the interval: no flush
  Run(1.1);            // third error
  EXPECT_EQ(EventCount("RewardError"), 1);
  // Two errors are waiting by now. The extra 60 s take the next preload past the report interval,
  // and it sends "2" and not "3", because a flush starts the count again.
  Run(60.0);
  LoadRewardOnce(*a);
  ASSERT_EQ(EventCount("RewardError"), 2);
  EXPECT_EQ(LastEvent("RewardError")->params, (ringfall::ads::AdEventParams{{"reward-unitno fill", "2"}}));
}

TEST_F(MediationAdapterTest, ErrorsAreNotCountedWhenReportsAreOff) {
  sdk->Placement(kReward).fillRate = 0.0;
  auto a = Make();
  for (int i = 0; i < 3; ++i) {
    LoadRewardOnce(*a);
    Run(1.1);
  }
  EXPECT_EQ(EventCount("RewardError"), 0);
  // With reports off there is no error counter at all, so code that uses this pointer must allow
  // for null.
  EXPECT_EQ(a->rewardedVideoErrors, nullptr);
}

TEST_F(MediationAdapterTest, TheBannerShowsWhenLoadedIfStillWanted) {
  auto a = Make();
  a->ShowBanner();  // before the load completes
  Run(1.1);
  // The width is 0.85 x 1080 = 918, and 918 x 50 / 320 gives 143 whole pixels of height. Centring
  // puts x at (1080 - 918) / 2 = 81, and y, counted from the top, is 1920 - 143 = 1777.
  auto b = sdk->Banner(kBanner);
  ASSERT_TRUE(b.visible);
  // A centred 320:50 strip, 85 % of the 1080 px width, on the bottom edge.
  EXPECT_EQ(b.rect, (ringfall::ads::sdk::PixelRect{81, 1777, 918, 143}));
  EXPECT_EQ(EventCount("Uparpu_Banner_Show"), 1);
  a->HideBanner();
  EXPECT_FALSE(sdk->Banner(kBanner).visible);
  // No time runs before the check: a banner that is already loaded appears at once.
  a->ShowBanner();
  EXPECT_TRUE(sdk->Banner(kBanner).visible);
}

TEST_F(MediationAdapterTest, ABannerHiddenBeforeItLoadsStaysHidden) {
  auto a = Make();
  a->ShowBanner();
  // Hiding withdraws the wish to show the banner but not the load, which still completes.
  a->HideBanner();
  Run(1.1);
  EXPECT_TRUE(a->bannerLoaded);
  EXPECT_FALSE(sdk->Banner(kBanner).visible);
}

// Callbacks that arrive after the adapter is gone reach nothing.
TEST_F(MediationAdapterTest, LateCallbacksAfterTheAdapterIsGoneAreDropped) {
  auto a = Make();
  LoadRewardOnce(*a);
  Run(1.1);
  auto log = ShowReward(*a);
  Frames(2);
  // Drops the adapter in the middle of the show. The six seconds cover the rest of the video,
  // whose end no longer reaches the listener.
  a.reset();
  Run(6.0);
  EXPECT_EQ(log->calls, Calls{"show"});
}

// The ad settings name their adapter by adID: unknown names are logged and
// skipped, and the platform's one set of listeners goes to the first
// settings that name the mediation adapter.
TEST_F(MediationAdapterTest, TheAdManagerBuildsTheAdapterOfTheFirstSettingsThatNameIt) {
  engine::LogCapture logs;
  auto unknown = MediationConfig();
  unknown.adID = "nosuchnetwork";
  auto second = MediationConfig();
  second.adID = "Mediation";
  // A different unit shows which settings won: its load count must stay at 0.
  second.rewardID = "second-reward-unit";
  ringfall::ads::AdManager* manager = ringfall::ads::AdManager::Instance();
  manager->InitAd({unknown, MediationConfig(), second}, GameConfig(30));
  EXPECT_EQ(logs.Count(engine::LogType::Error, "AdAdapter is Null![adID=nosuchnetwork]"), 1);
  EXPECT_EQ(logs.Count(engine::LogType::Warning, "[adID=Mediation]"), 1);
  ASSERT_NE(manager->Adapter(), nullptr);
  EXPECT_EQ(manager->Adapter()->Settings().rewardID, kReward);
  Run(1.1);
  EXPECT_TRUE(manager->CanShowRewardedVideo(false));
  EXPECT_EQ(sdk->Stats("second-reward-unit").loads, 0);
  // "Mediation" above and "mediation" here are both recognised, so case does not matter, but the
  // whole name has to match.
  EXPECT_TRUE(MediationAdAdapter::Serves("mediation"));
  EXPECT_FALSE(MediationAdAdapter::Serves("mediationX"));
  EXPECT_FALSE(MediationAdAdapter::Serves(""));
}

// With no ad settings naming an adapter the ads are set up but have nothing to
// show: readiness checks still answer (and are tracked) as false.
TEST_F(MediationAdapterTest, WithoutAnAdapterEveryCheckAnswersNo) {
  auto unknown = MediationConfig();
  unknown.adID = "nosuchnetwork";
  ringfall::ads::AdManager* manager = ringfall::ads::AdManager::Instance();
  manager->InitAd({unknown}, GameConfig(30));
  Run(1.1);
  EXPECT_TRUE(manager->IsInitialised());
  EXPECT_EQ(manager->Adapter(), nullptr);
  EXPECT_FALSE(manager->CanShowInterstitial());
  EXPECT_FALSE(manager->CanShowRewardedVideo(true));
  EXPECT_EQ(EventCount("CanShowInterstitial"), 1);
  EXPECT_EQ(EventCount("CanShowReward"), 1);
  // The request is tracked before the missing adapter ends it, and a null listener is accepted
  // here.
  manager->ShowInterstitial(nullptr, "GameOver");
  manager->ShowBanner();
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 1);
  EXPECT_EQ(sdk->Stats(kInterstitial).loads, 0);
}

}  // namespace
}  // namespace adstest
