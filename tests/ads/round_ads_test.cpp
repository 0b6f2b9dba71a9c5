#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/round_ads.h"
#include "engine/frame/frame_loop.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::AdManager;
using ringfall::ads::RoundAds;

class RoundAdsTest : public AdsTest {
 protected:
  int InterstitialShows() const { return EventCount("Uparpu_Interstitial_Show"); }
};

// A run of levels with the round end asking for an interstitial after every
// second level: the periodic preload has one ready each time when levels
// take longer than the load period, and misses when they are quicker.
TEST_F(RoundAdsTest, InterstitialsAfterEverySecondLevelOfARun) {
  struct Case {
    double levelSeconds;
    int expectedShows;  // of 5 requests over 10 levels
  };
  for (const Case c : {Case{20.0, 5}, Case{5.0, 3}}) {
    engine::Engine::Reset();
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(sdk->Settings());
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    events.clear();
    AdManager::Instance()->InitAd({MediationConfig()}, GameConfig(30));
    RoundAds ads({});
    int requests = 0;
    for (int level = 1; level <= 10; ++level) {
      Run(c.levelSeconds);
      if (level % 2 == 0) {
        ads.ShowInterstitial("GameOver");
        ++requests;
        Run(6.0);  // the ad, then the next level
      }
    }
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(EventCount("Interstitial_RequestShow"), 5) << c.levelSeconds;
    EXPECT_EQ(InterstitialShows(), c.expectedShows) << c.levelSeconds;
  }
}

TEST_F(RoundAdsTest, TheNewSkinVideoRewardsOnlyWhenWatched) {
  sdk->Placement(kInterstitial).fillRate = 0.0;  // no fallback
  AdManager::Instance()->InitAd({MediationConfig()}, GameConfig(30));
  Run(2.0);
  RoundAds ads({});
  int granted = 0;
  ads.ShowRewardVideo("UseNewSkin", [&granted] { ++granted; });
  Run(6.0);
  EXPECT_EQ(granted, 1);
  ads.ShowRewardVideo("UseNewSkin", [&granted] { ++granted; });  // none ready yet
  Run(6.0);
  EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace adstest
