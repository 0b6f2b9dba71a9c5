// Autoplay with --ads: the committed ad SDK settings and game configuration,
// the ads shown where the configuration puts them, and each show's tracking
// events in the analytics shim file of the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_tracking.h"
#include "ads/sdk/simulated_ad_sdk.h"
#include "analytics/sdk_journal.h"
#include "analytics/usage_analytics_sdk.h"
#include "autoplay_fixture.h"
#include "ball/game_settings.h"
#include "config/config_fetch.h"
#include "config/config_manager.h"
#include "engine/frame/main_thread.h"
#include "replay/local_services.h"
#include "scenes/game_scene.h"

namespace autoplay_test {
namespace {

struct JournalEvent {
  std::string id;
  std::string line;
};

// The "onEvent" calls of the usage analytics shim, in order.
std::vector<JournalEvent> UsageEvents(const std::string& profileDir) {
  std::vector<JournalEvent> events;
  std::ifstream in(std::filesystem::path(profileDir) / OrvoGames::Tracking::UsageAnalyticsSdk::kJournal);
  const std::string key = "\"eventId\":\"";
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"call\":\"onEvent\"") == std::string::npos) continue;
    const size_t at = line.find(key);
    if (at == std::string::npos) continue;
    const size_t start = at + key.size();
    events.push_back({line.substr(start, line.find('"', start) - start), line});
  }
  return events;
}

int Count(const std::vector<JournalEvent>& events, const std::string& id) {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [&](const JournalEvent& e) { return e.id == id; }));
}

// What the game and the SDK looked like at each interstitial request.
struct RequestWatch {
  int cpLevelInterval = -1;
  int requests = 0;
  int readyAtRequest = 0;  // the SDK had an interstitial loaded for the unit
  std::string interstitialUnit, rewardUnit, bannerUnit;
  bool offMainThread = false;
};

class AutoplayAdsRun : public AutoplayRun {
 protected:
  static auto& ConfigLoader() { return OrvoGames::Config::ConfigManager<Config::OrVoGameConfig>::Instance(); }
  void SetUp() override {
    AutoplayRun::SetUp();
    // An earlier run without ads in this process left its no-ads step.
    ringfall::scenes::RemoveGameSceneStep(replay::kNoAdsStep);
    // A fresh SDK from the committed settings file (held: the run's end
    // uninstalls it).
    ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
    sdk_ = ringfall::ads::sdk::SimulatedAdSdk::Shared();
    observer_ = ringfall::ads::AdTracking::AddObserver([this](const std::string& name, const auto*) {
      if (!engine::MainThread::IsCurrent()) {
        watch_.offMainThread = true;
        return;
      }
      if (name != "Interstitial_RequestShow") return;
      ++watch_.requests;
      watch_.cpLevelInterval = GameSettings()->CPLevelInterval;
      const auto& adapter = ringfall::ads::AdManager::Instance()->Adapter();
      if (!adapter) return;
      const auto* config = &adapter->Settings();
      watch_.interstitialUnit = config->interstitialID;
      watch_.rewardUnit = config->rewardID;
      watch_.bannerUnit = config->bannerID;
      watch_.readyAtRequest += sdk_->IsInterstitialReady(config->interstitialID);
    });
  }
  void TearDown() override {
    ringfall::ads::AdTracking::RemoveObserver(observer_);
    ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
    sdk_.reset();
    // The run without a server left the configuration fetch offline.
    ConfigLoader().SetFetch(OrvoGames::Config::HttpConfigFetch());
    AutoplayRun::TearDown();
  }
  ringfall::app::CliOptions AdsOptions(int levels, unsigned long long seed) {
    ringfall::app::CliOptions o = Options(levels, seed, 0);
    o.ads = true;
    return o;
  }

  std::shared_ptr<ringfall::ads::sdk::SimulatedAdSdk> sdk_;
  RequestWatch watch_;
  int observer_ = 0;
};

TEST_F(AutoplayAdsRun, TwentyLevelsShowTheAdsOfTheConfigurationAndTrackEachShow) {
  const ringfall::app::CliOptions options = AdsOptions(20, 3);
  std::vector<std::string> events;
  const ringfall::app::AutoplayResult r = Play(options, &events);
  OrvoGames::Tracking::SdkJournal::Flush();
  ASSERT_FALSE(r.internalError);
  EXPECT_FALSE(watch_.offMainThread);
  const auto& sdk = sdk_;

  // The interstitial cadence: after every finished level but the last the
  // bot goes on, and every (CPLevelInterval + 1)-th time an interstitial is
  // asked for.
  ASSERT_GT(r.won, 1);
  const auto lastEnd = std::find_if(events.rbegin(), events.rend(), [](const std::string& e) {
    return e.rfind("win level", 0) == 0 || e.rfind("level skipped", 0) == 0;
  });
  ASSERT_NE(lastEnd, events.rend());
  const int nextLevelPresses = r.won - (lastEnd->rfind("win level", 0) == 0 ? 1 : 0);
  ASSERT_GE(watch_.cpLevelInterval, 0);
  const int expectedRequests = nextLevelPresses / (watch_.cpLevelInterval + 1);
  EXPECT_EQ(watch_.requests, expectedRequests);

  // One show per request that found an interstitial loaded (the preload
  // period decides that), each tracked once, at "GameOver".
  const std::vector<JournalEvent> journal = UsageEvents(options.profileDir);
  EXPECT_EQ(Count(journal, "Interstitial_RequestShow"), expectedRequests);
  EXPECT_GE(watch_.readyAtRequest, 1);
  EXPECT_EQ(Count(journal, "Uparpu_Interstitial_Show"), watch_.readyAtRequest);
  EXPECT_EQ(sdk->Stats(watch_.interstitialUnit).shows, watch_.readyAtRequest);
  for (const JournalEvent& e : journal) {
    if (e.id == "Uparpu_Interstitial_Show") {
      EXPECT_NE(e.line.find("\"position\":\"GameOver\""), std::string::npos) << e.line;
    }
  }

  // Rewarded videos where the bot takes them (new skins): each request
  // follows a positive readiness answer and is shown and tracked once.
  const int rewardedRequests = Count(journal, "RewardVideo_ReqeustShow");
  EXPECT_GE(rewardedRequests, 1);
  EXPECT_EQ(Count(journal, "Uparpu_RewardedVideo_Show"), rewardedRequests);
  EXPECT_EQ(sdk->Stats(watch_.rewardUnit).shows, rewardedRequests);
  int readyAnswers = 0;
  for (const JournalEvent& e : journal) {
    if (e.id == "CanShowReward") readyAnswers += e.line.find("\"canShow\":\"True\"") != std::string::npos;
    if (e.id == "Uparpu_RewardedVideo_Show") {
      EXPECT_NE(e.line.find("\"position\":\"UseNewSkin\""), std::string::npos) << e.line;
    }
  }
  EXPECT_EQ(readyAnswers, rewardedRequests);

  // The banner: shown at every round's start (hidden on the home screen), one
  // tracked impression per show.
  const int bannerShows = Count(journal, "Uparpu_Banner_Show");
  EXPECT_GE(bannerShows, r.levels);
  EXPECT_EQ(sdk->Banner(watch_.bannerUnit).impressions, bannerShows);

  // The splash once, at launch.
  EXPECT_EQ(sdk->SplashShows(), 1);
  std::printf("[ ads ] %d levels: %d interstitials asked for, %d shown; %d rewarded videos; %d banner shows\n",
              r.levels, watch_.requests, watch_.readyAtRequest, rewardedRequests, bannerShows);
}

}  // namespace
}  // namespace autoplay_test
