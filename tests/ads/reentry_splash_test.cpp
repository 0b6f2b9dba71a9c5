/*
 * Takes focus away and gives it back to check which ad greets a returning player: none, an
 * interstitial tracked as "Comeback", or the splash. Start sets the two switches and runs 2 s for
 * the first loads and the start splash, and LeaveAndReturn then plays one full absence. The choice
 * depends on the listener that ReentryAds holds when it starts, so the order in which it and the
 * splash are set up matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/reentry_ads.h"
#include "ads/splash_ads.h"
#include "engine/device/app_lifecycle.h"
#include "engine/frame/frame_loop.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::AdManager;
using ringfall::ads::ReentryAds;

class ReenterSplashTest : public AdsTest {
 protected:
  void Start(bool reenter, bool splash) {
    auto config = MediationConfig();
    config.enableReenterAd = reenter;
    config.enableSplash = splash;
    AdManager::Instance()->InitAd({config}, GameConfig(30));
    Run(2.0);
  }
  // The focus calls alone show nothing; the 6 s after the return give the ad time to appear and be
  // tracked before a test counts it.
  void LeaveAndReturn() {
    engine::AppLifecycle::OnFocusChanged(false);
    Run(1.0);
    engine::AppLifecycle::OnFocusChanged(true);
    Run(6.0);
  }
  int ComebackShows() const {
    int n = 0;
    for (const auto& e : events) {
      // Each match adds 1. The parameters must equal this one pair exactly, so interstitials shown
      // at other positions are left out.
      n += e.name == "Uparpu_Interstitial_Show" && e.params == ringfall::ads::AdEventParams{{"position", "Comeback"}};
    }
    return n;
  }
};

// What the two switches do at start and at each return to the foreground.
TEST_F(ReenterSplashTest, TheSwitchesDecideBetweenSplashAndInterstitial) {
  struct Case {
    bool reenter, splash;
    int splashAtStart, splashOnReturn, interstitialOnReturn;
  };
  // With both switches on, the splash replaces the interstitial on return. With the splash alone,
  // it appears at the start and a return shows nothing.
  const Case cases[] = {
      {false, false, 0, 0, 0},
      {true, false, 0, 0, 1},
      {false, true, 1, 0, 0},
      {true, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(sdk->Settings());
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    // ComebackShows counts over the whole list, so shows from the last case have to go.
    events.clear();
    Start(c.reenter, c.splash);
    const std::string name = std::string("reenter ") + (c.reenter ? "on" : "off") + ", splash " +
                             (c.splash ? "on" : "off");
    EXPECT_EQ(sdk->SplashShows(), c.splashAtStart) << name;
    // Either switch is enough to create the instance, even the splash alone, which shows nothing
    // on return.
    EXPECT_EQ(ReentryAds::IsInstantiated(), c.reenter || c.splash) << name;
    LeaveAndReturn();
    // SplashShows is a running total, so the splash at the start is taken off.
    EXPECT_EQ(sdk->SplashShows() - c.splashAtStart, c.splashOnReturn) << name;
    EXPECT_EQ(ComebackShows(), c.interstitialOnReturn) << name;
    if (c.splash) {
      EXPECT_EQ(sdk->LastSplashUnit(), kSplash) << name;
    }
  }
}

TEST_F(ReenterSplashTest, EveryReturnShowsTheComebackInterstitialWhenOneIsReady) {
  Start(true, false);
  LeaveAndReturn();
  EXPECT_EQ(ComebackShows(), 1);
  Run(30.0);  // the next preload
  LeaveAndReturn();
  EXPECT_EQ(ComebackShows(), 2);
  // Focus gained without having been lost is not a return.
  engine::AppLifecycle::OnFocusChanged(true);
  Run(6.0);
  EXPECT_EQ(ComebackShows(), 2);
}

TEST_F(ReenterSplashTest, AReturnWithNoInterstitialReadyShowsNothing) {
  sdk->Placement(kInterstitial).fillRate = 0.0;
  Start(true, false);
  // Earlier steps may have made checks of their own, so only the difference counts: the return
  // asks once, is told no, and stops before requesting a show.
  const int checks = EventCount("CanShowInterstitial");
  LeaveAndReturn();
  EXPECT_EQ(EventCount("CanShowInterstitial"), checks + 1);
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 0);
  EXPECT_EQ(sdk->Stats(kInterstitial).shows, 0);
}

// The listener registered is the one held when ReentryAds starts.
TEST_F(ReenterSplashTest, AReenterAdStartedBeforeTheSplashKeepsThePlainListener) {
  ReentryAds::Instance();
  Frames(1);  // it starts and registers the plain listener
  ASSERT_TRUE(ReentryAds::Instance()->registered);
  Start(true, true);
  EXPECT_EQ(sdk->SplashShows(), 1);
  EXPECT_NE(std::dynamic_pointer_cast<ringfall::ads::SplashAds::ReturnListener>(ReentryAds::Instance()->Listener()),
            nullptr);
  // Listener() now gives the splash's listener, but the plain one was registered first and still
  // gets the notice. The return therefore shows the interstitial, and the splash count stays at 1.
  LeaveAndReturn();
  EXPECT_EQ(ComebackShows(), 1);
  EXPECT_EQ(sdk->SplashShows(), 1);
}

// The platform calls the listener on its own thread; the work waits for the main thread.
TEST_F(ReenterSplashTest, TheForegroundNoticeActsOnlyInTheNextFrame) {
  Start(true, false);
  engine::AppLifecycle::OnFocusChanged(false);
  engine::AppLifecycle::OnFocusChanged(true);
  // No frame has run since the two focus calls, so the request is still waiting; a single frame is
  // enough to carry it out.
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 0);
  Frames(1);
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 1);
}

}  // namespace
}  // namespace adstest
