/*
 * Tests the adapter between the game and the mediation SDK, and the composite that spreads calls
 * over several adapters. A test scripts a placement on the simulated SDK, asks the adapter to
 * load, runs time forward, shows the ad, and compares the listener log, SDK counters and tracked
 * events. For each ad kind the adapter keeps a busy state, which blocks further loads until a
 * report or a time-out clears it. Scripted values have to be set before the load or show they are
 * meant to affect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_adapter_registry.h"
#include "ads/composite_ad_adapter.h"
#include "ads/mediation_ad_adapter.h"
#include "ads_fixture.h"
#include "engine/core/log_capture.h"

namespace adstest {
namespace {

using OrvoGames::ad::AdLoadListener;
using OrvoGames::ad::MediationAdAdapter;
using Calls = std::vector<std::string>;

class MediationAdapterTest : public AdsTest {
 protected:
  std::shared_ptr<MediationAdAdapter> Make(OrvoGames::Config::AdConfig config = MediationConfig()) {
    auto a = std::make_shared<MediationAdAdapter>();
    a->init(config.appID, config.appKey, config);
    return a;
  }
  // This is a request, not a guaranteed load: a kind that is busy, ready or disabled skips it. The
  // same call also flushes counted errors once the report interval allows, so tests repeat it to
  // trigger that step.
  void LoadRewardOnce(MediationAdAdapter& a) { a.preloadRewardVideoAd(true, std::make_shared<AdLoadListener>()); }
  std::shared_ptr<ListenerLog> ShowReward(MediationAdAdapter& a) {
    auto log = std::make_shared<ListenerLog>();
    a.showRewardVideo(RecordingListener(log), "Revive");
    return log;
  }
};

TEST_F(MediationAdapterTest, AReadyRewardedVideoIsShownAndTracked) {
  auto a = Make();
  LoadRewardOnce(*a);
  // Covers the SDK's 0.1 s start delay and the 1.0 s load.
  Run(1.1);
  ASSERT_TRUE(a->canShowRewardAd());
  auto log = ShowReward(*a);
  Run(5.2);
  EXPECT_EQ(log->calls, (Calls{"show", "close"}));
  ASSERT_NE(LastEvent("Uparpu_RewardedVideo_Show"), nullptr);
  EXPECT_EQ(LastEvent("Uparpu_RewardedVideo_Show")->params, (OrvoGames::ad::AdEventParams{{"position", "Revive"}}));
  EXPECT_FALSE(a->rewardCallback->isBusy());  // free for the next load
}

// How the SDK's reports end a show, per scripted outcome; the final listener
// call is always exactly one.
TEST_F(MediationAdapterTest, EachShowOutcomeEndsInOneFinalCall) {
  struct Case {
    adsdk::ShowOutcome outcome;
    // Makes the SDK send its reports twice; the expected calls stay the same, so the adapter has
    // to drop the repeats.
    bool duplicates;
    Calls expected;
  };
  const Case cases[] = {
      {adsdk::ShowOutcome::Completed, false, {"show", "close"}},
      {adsdk::ShowOutcome::Completed, true, {"show", "close"}},
      {adsdk::ShowOutcome::Skipped, false, {"show", "dismiss"}},
      {adsdk::ShowOutcome::Skipped, true, {"show", "dismiss"}},
      {adsdk::ShowOutcome::FailedToShow, false, {"error"}},
  };
  // One adapter serves all rows, so each row also proves that the show before it, even a failed
  // one, left the kind free to load again.
  auto a = Make();
  for (const Case& c : cases) {
    sdk->placement(kReward).showOutcome = c.outcome;
    sdk->placement(kReward).duplicateCallbacks = c.duplicates;
    LoadRewardOnce(*a);
    Run(1.1);
    auto log = ShowReward(*a);
    Run(6.0);
    EXPECT_EQ(log->calls, c.expected) << adsdk::ShowOutcomeName(c.outcome) << (c.duplicates ? " twice" : "");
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
    // The previous row's show has not reached its scripted end, so each row gets a new SDK with
    // the same settings. Make comes after Install, so that the adapter is set up against the new
    // one.
    sdk = adsdk::SimulatedAdSdk::Create(sdk->settings());
    adsdk::SimulatedAdSdk::Install(sdk);
    sdk->placement(kReward).showOutcome = adsdk::ShowOutcome::Skipped;
    sdk->placement(kReward).skipAfterSeconds = 1000;  // the test reports the end itself
    auto a = Make();
    LoadRewardOnce(*a);
    Run(1.1);
    auto log = ShowReward(*a);
    Frames(2);
    auto cb = a->rewardCallback;
    sdk->PostCallback([cb, c] {
      // Either signal is enough for "close": a reward report before the closing, or the flag on
      // the closing itself. The row with neither ends in "dismiss".
      if (c.rewardCallback) cb->onReward(kReward);
      cb->onRewardedVideoAdClosed(kReward, c.closeFlag);
    });
    // Waits for the posted report to finish; the frame after it brings the outcome to the
    // listener.
    sdk->WaitIdle();
    Frames(1);
    EXPECT_EQ(log->calls, (Calls{"show", c.expected})) << c.rewardCallback << c.closeFlag;
  }
}

TEST_F(MediationAdapterTest, ShowingWithNothingReadyCallsNoListener) {
  auto a = Make();
  auto log = ShowReward(*a);
  auto ilog = std::make_shared<ListenerLog>();
  a->showInterstitialAd(RecordingListener(ilog), "GameOver");
  // Long enough for a load and a whole show, so a show that was merely put off would turn up as
  // well. Callers that need an answer must ask whether an ad is ready first, since not even an
  // error arrives.
  Run(10.0);
  EXPECT_TRUE(log->calls.empty());
  EXPECT_TRUE(ilog->calls.empty());
  EXPECT_EQ(sdk->stats(kReward).shows, 0);
}

// A failed interstitial show ends the show for the caller with an error.
TEST_F(MediationAdapterTest, AnInterstitialThatFailsToShowReportsAnError) {
  sdk->placement(kInterstitial).showOutcome = adsdk::ShowOutcome::FailedToShow;
  auto a = Make();
  a->preloadInterstitialAd(1080, 1920, true, nullptr);
  Run(1.1);
  auto log = std::make_shared<ListenerLog>();
  a->showInterstitialAd(RecordingListener(log), "GameOver");
  Run(1.0);
  EXPECT_EQ(log->calls, Calls{"error"});
  EXPECT_FALSE(a->interstitialCallback->isBusy());
}

TEST_F(MediationAdapterTest, WithoutATimeOutASilentLoadKeepsTheKindBusy) {
  // The SDK now reports neither success nor failure. MediationConfig sets no load time-out, so
  // nothing ends the busy state, even after ten minutes.
  sdk->placement(kReward).loadReports = false;
  auto a = Make();
  LoadRewardOnce(*a);
  Run(600.0);
  LoadRewardOnce(*a);
  EXPECT_EQ(sdk->stats(kReward).loads, 1);
  EXPECT_TRUE(a->rewardCallback->isBusy());
  EXPECT_EQ(EventCount("RewardBusyTimeout"), 0);
}

TEST_F(MediationAdapterTest, ALoadTimeOutClearsTheBusyStateAndLoadsAgain) {
  sdk->placement(kReward).loadReports = false;
  auto config = MediationConfig();
  config.loadTimeout = 30;
  auto a = Make(config);
  LoadRewardOnce(*a);
  // At 29 s the limit of 30 is not reached, so the second request is skipped. It does not restart
  // the wait either: at 31 s the third request is expected to load, although only 2 s have passed
  // since the second.
  Run(29.0);
  LoadRewardOnce(*a);
  EXPECT_EQ(sdk->stats(kReward).loads, 1);
  Run(2.0);
  // Switched back on before the new load, so that this one can complete and make the ad ready.
  sdk->placement(kReward).loadReports = true;
  LoadRewardOnce(*a);
  EXPECT_EQ(EventCount("RewardBusyTimeout"), 1);
  EXPECT_EQ(sdk->stats(kReward).loads, 2);
  Run(1.1);
  EXPECT_TRUE(a->canShowRewardAd());
}

TEST_F(MediationAdapterTest, ReadyOrBusyKindsSkipTheLoad) {
  auto a = Make();
  LoadRewardOnce(*a);
  LoadRewardOnce(*a);  // busy
  Run(1.1);
  LoadRewardOnce(*a);  // ready
  EXPECT_EQ(sdk->stats(kReward).loads, 1);
  auto off = MediationConfig();
  off.enableReward = false;
  // A separate id gives the disabled adapter its own counters and keeps it apart from the ad
  // already loaded above.
  off.rewardID = "other";
  auto b = Make(off);
  LoadRewardOnce(*b);
  EXPECT_EQ(sdk->stats("other").loads, 0);
  EXPECT_FALSE(b->canShowRewardAd());
}

// Errors are counted between flushes; a flush waits for the report interval.
TEST_F(MediationAdapterTest, LoadErrorsAreBatchedIntoEvents) {
  // With a fill rate of zero each load fails with the message below. The event's key is the
  // placement id joined to that message, and its value is the number of such errors.
  sdk->placement(kReward).fillRate = 0.0;
  sdk->placement(kReward).failMessage = "no fill";
  auto config = MediationConfig();
  config.enableErrorReport = true;
  config.reportInterval = 60;
  auto a = Make(config);
  LoadRewardOnce(*a);
  Run(1.1);
  LoadRewardOnce(*a);  // first flush: the one error so far
  ASSERT_EQ(EventCount("RewardError"), 1);
  EXPECT_EQ(LastEvent("RewardError")->params, (OrvoGames::ad::AdEventParams{{"reward-unitno fill", "1"}}));
  Run(1.1);            // second error
  LoadRewardOnce(*a);  // within the interval: no flush
  Run(1.1);            // third error
  EXPECT_EQ(EventCount("RewardError"), 1);
  // Passes the 60 s interval, so the next request flushes the second and third errors. The value
  // is 2 and not 3, because the first flush started the count again.
  Run(60.0);
  LoadRewardOnce(*a);
  ASSERT_EQ(EventCount("RewardError"), 2);
  EXPECT_EQ(LastEvent("RewardError")->params, (OrvoGames::ad::AdEventParams{{"reward-unitno fill", "2"}}));
}

TEST_F(MediationAdapterTest, ErrorsAreNotCountedWhenReportsAreOff) {
  sdk->placement(kReward).fillRate = 0.0;
  auto a = Make();
  for (int i = 0; i < 3; ++i) {
    LoadRewardOnce(*a);
    Run(1.1);
  }
  EXPECT_EQ(EventCount("RewardError"), 0);
  // The map is null and not just empty while reports are off, so code reading it has to expect
  // that.
  EXPECT_EQ(a->rewardErrorDic, nullptr);
}

TEST_F(MediationAdapterTest, TheBannerShowsWhenLoadedIfStillWanted) {
  auto a = Make();
  // Nothing is loaded yet, so the request is remembered and the banner appears when its load
  // completes.
  a->showBannerAd(0, 0, false, nullptr);  // before the load completes
  Run(1.1);
  auto b = sdk->banner(kBanner);
  ASSERT_TRUE(b.visible);
  // A centred 320:50 strip, 85 % of the 1080 px width, on the bottom edge.
  EXPECT_EQ(b.rect, (adsdk::PixelRect{81, 1777, 918, 143}));
  EXPECT_EQ(EventCount("Uparpu_Banner_Show"), 1);
  a->hideBanner();
  EXPECT_FALSE(sdk->banner(kBanner).visible);
  // Visible at once this time, with no frame run in between, because hiding keeps the loaded
  // banner.
  a->showBannerAd(0, 0, false, nullptr);
  EXPECT_TRUE(sdk->banner(kBanner).visible);
}

TEST_F(MediationAdapterTest, ABannerHiddenBeforeItLoadsStaysHidden) {
  auto a = Make();
  a->showBannerAd(0, 0, false, nullptr);
  // Withdraws the wish to show but not the load, which still completes and sets bannerLoaded.
  a->hideBanner();
  Run(1.1);
  EXPECT_TRUE(a->bannerLoaded);
  EXPECT_FALSE(sdk->banner(kBanner).visible);
}

// Callbacks that arrive after the adapter is gone reach nothing.
TEST_F(MediationAdapterTest, LateCallbacksAfterTheAdapterIsGoneAreDropped) {
  auto a = Make();
  LoadRewardOnce(*a);
  Run(1.1);
  auto log = ShowReward(*a);
  Frames(2);
  // Two frames into the show the adapter goes. The SDK still reaches the end of its 5 s ad within
  // the next 6 s, but that report no longer gets to the listener, so the log stops at "show".
  a.reset();
  Run(6.0);
  EXPECT_EQ(log->calls, Calls{"show"});
}

TEST_F(MediationAdapterTest, TheCompositeSkipsUnknownAdapterNames) {
  engine::LogCapture logs;
  OrvoGames::ad::CompositeAdAdapter composite;
  auto unknown = MediationConfig();
  unknown.adID = "nosuchnetwork";
  // The unknown name comes first, to prove that skipping it does not keep the adapters after it
  // from being created.
  composite.init({unknown, MediationConfig()});
  EXPECT_EQ(logs.Count(engine::LogType::Error, "AdAdapter is Null![adID=nosuchnetwork]"), 1);
  ASSERT_EQ(composite.adapters().size(), 1u);
  EXPECT_NE(composite.GetAdAdapter("mediation"), nullptr);
  EXPECT_EQ(composite.GetAdAdapter("nosuchnetwork"), nullptr);
  // The composite stands for several adapters and has no single configuration, so callers must
  // expect null here.
  EXPECT_EQ(composite.getConfig(), nullptr);
}

// A fake network second in line: shows go to the first one with an ad ready.
TEST_F(MediationAdapterTest, TheCompositeShowsOnTheFirstReadyAdapter) {
  // Counts calls instead of showing anything. `ready` answers for both ad kinds, and each counter
  // adds up rewarded and interstitial calls.
  struct Fake : OrvoGames::ad::IAdAdapter {
    OrvoGames::Config::AdConfig config;
    bool ready = true;
    int shows = 0, loads = 0;
    void init(const std::string&, const std::string&, const OrvoGames::Config::AdConfig& c) override { config = c; }
    void preloadRewardVideoAd(bool, std::shared_ptr<AdLoadListener>) override { ++loads; }
    void preloadInterstitialAd(int, int, bool, std::shared_ptr<AdLoadListener>) override { ++loads; }
    void hideBanner() override {}
    void showBannerAd(int, int, bool, std::shared_ptr<OrvoGames::ad::AdShowListener>) override {}
    void showInterstitialAd(std::shared_ptr<OrvoGames::ad::AdShowListener>, const std::string&) override { ++shows; }
    void showRewardVideo(std::shared_ptr<OrvoGames::ad::AdShowListener>, const std::string&) override { ++shows; }
    bool canShowRewardAd() override { return ready; }
    bool canShowInterstitialAd() override { return ready; }
    const OrvoGames::Config::AdConfig* getConfig() const override { return &config; }
  };
  auto fake = std::make_shared<Fake>();
  // The factory returns the one shared instance, so the test can read its counters and switch
  // `ready` afterwards. The id "fake" set below is what leads the composite to the name
  // "FakeAdAdapter".
  OrvoGames::ad::AdAdapterRegistry::Register("FakeAdAdapter", [fake] { return fake; });
  auto fakeConfig = MediationConfig();
  fakeConfig.adID = "fake";
  OrvoGames::ad::CompositeAdAdapter composite;
  composite.init({MediationConfig(), fakeConfig});
  // The adapters exist once init returns, so the static registry can drop the factory before it
  // reaches other tests.
  OrvoGames::ad::AdAdapterRegistry::Unregister("FakeAdAdapter");
  composite.preloadRewardVideoAd(true, nullptr);
  EXPECT_EQ(fake->loads, 1);
  EXPECT_TRUE(composite.canShowRewardAd());  // the fake has one; mediation not yet
  // Mediation comes first in the list but no time has passed for its load, so the call moves on to
  // the fake.
  composite.showRewardVideo(nullptr, "GoOnGame");
  EXPECT_EQ(fake->shows, 1);
  fake->ready = false;
  EXPECT_FALSE(composite.canShowInterstitialAd());
  composite.showInterstitialAd(nullptr, "GameOver");
  // Still 1, since with no adapter ready the interstitial request is passed to none of them.
  EXPECT_EQ(fake->shows, 1);
}

}  // namespace
}  // namespace adstest
