/*
 * Tests AdManager against the simulated SDK: preloading, readiness counts, show requests, banners,
 * the full-screen observer and listeners across a scene reload. Most tests call Init, move
 * simulated time on with Run, then compare the SDK's load counts, the tracked events or a
 * listener's log. The waits follow the fixture's delays: about 1.1 s until the first load ends, 5
 * s for a full show and 2 s for a skipped one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "engine/core/log_capture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::AdEventParams;
using ringfall::ads::AdManager;
using Calls = std::vector<std::string>;

class AdManagerTest : public AdsTest {
 protected:
  // Options such as preloadBeforeCheck are set on the config before it is passed in, so they
  // already hold when InitAd starts the first loads.
  AdManager* Init(std::shared_ptr<OrvoGames::Config::DefaultGameConfig> config = GameConfig()) {
    gameConfig = config;
    AdManager* m = AdManager::Instance();
    m->InitAd({MediationConfig()}, config);
    return m;
  }
  std::shared_ptr<OrvoGames::Config::DefaultGameConfig> gameConfig;
};

TEST_F(AdManagerTest, BeforeInitNothingIsReadyAndNoTaskRuns) {
  AdManager* m = AdManager::Instance();
  EXPECT_FALSE(m->CanShowInterstitial());
  EXPECT_FALSE(m->CanShowRewardedVideo(true));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(m->runningCoroutineCount(), 0);
  auto log = std::make_shared<ListenerLog>();
  m->ShowRewardedVideo(RecordingListener(log), "GoOnGame");
  Run(10.0);
  // The listener hears nothing, not even an error, yet the request below is counted in the
  // preferences.
  EXPECT_TRUE(log->calls.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardShowCount"), 1);
}

TEST_F(AdManagerTest, PreloadsBothKindsOnThePeriod) {
  Init(GameConfig(30));
  // The first request of each kind is made inside InitAd, before a single frame has run.
  EXPECT_EQ(sdk->Stats(kInterstitial).loads, 1);
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  Run(2.0);
  AdManager* m = AdManager::Instance();
  EXPECT_TRUE(m->CanShowInterstitial());
  EXPECT_TRUE(m->IsRewardedVideoReady());
  // Ready ads are not loaded again: the adapter skips the load.
  Run(29.0);
  // About 31 s have passed, so the 30 s period came round once without adding a load.
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  // Once shown, the next period loads again.
  m->ShowRewardedVideo(nullptr, "GoOnGame");
  // The time is now about 37 s: the show is over and the next period, at 60 s, has not come, so
  // nothing is ready.
  Run(6.0);
  EXPECT_FALSE(m->IsRewardedVideoReady());
  // Reaches about 67 s, which leaves the load started at 60 s ample time to finish.
  Run(30.0);
  EXPECT_EQ(sdk->Stats(kReward).loads, 2);
  EXPECT_TRUE(m->IsRewardedVideoReady());
}

TEST_F(AdManagerTest, IntervalZeroLoadsOnceAndEnds) {
  AdManager* m = Init(GameConfig(0));
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  EXPECT_FALSE(m->IsRewardedVideoPreloadRunning());
  EXPECT_FALSE(m->IsInterstitialPreloadRunning());
  // Four times the 30 s period used elsewhere, to show that no later load follows.
  Run(120.0);
  EXPECT_EQ(sdk->Stats(kReward).loads, 1);
  EXPECT_EQ(m->runningCoroutineCount(), 0);
}

// A second InitAd, or asking for the preloads again, keeps one task per kind.
TEST_F(AdManagerTest, InitTwiceKeepsOnePreloadPerKind) {
  engine::LogCapture logs;
  // With a fill rate of 0 neither kind becomes ready, so a ready ad cannot hide a surplus load by
  // making the adapter skip it.
  sdk->Placement(kReward).fillRate = 0.0;
  sdk->Placement(kInterstitial).fillRate = 0.0;
  AdManager* m = Init(GameConfig(30));
  auto adapter = m->Adapter();
  m->InitAd({MediationConfig()}, GameConfig(30));
  m->StartRewardedVideoPreload();
  m->StartInterstitialPreload();
  m->StartPreloads();
  EXPECT_EQ(m->Adapter(), adapter);
  // One task for each kind, despite the second InitAd and the three start calls.
  EXPECT_EQ(m->runningCoroutineCount(), 2);
  EXPECT_EQ(logs.Count(engine::LogType::Warning, "InitAd called again"), 1);
  // Each period starts one load request per kind, not one per start.
  Run(2.0);
  Run(30.0);
  // In 32 s there is one load at the start and one at 30 s; doubled tasks would push the count
  // higher.
  EXPECT_EQ(sdk->Stats(kReward).loads, 2);
  EXPECT_EQ(sdk->Stats(kInterstitial).loads, 2);
}

TEST_F(AdManagerTest, ReadinessRunLengthsAreTracked) {
  AdManager* m = Init(GameConfig(0));
  // No frame has run since Init, so the first load cannot have finished.
  m->CanShowInterstitial();  // false
  m->CanShowInterstitial();  // false
  Run(2.0);
  m->CanShowInterstitial();  // true
  ASSERT_EQ(EventCount("CanShowInterstitial"), 3);
  std::vector<AdEventParams> seen;
  for (const auto& e : events) {
    if (e.name == "CanShowInterstitial") seen.push_back(e.params);
  }
  EXPECT_EQ(seen[0], (AdEventParams{{"canShow", "False"}, {"numCount", "1"}}));
  EXPECT_EQ(seen[1], (AdEventParams{{"canShow", "False"}, {"numCount", "2"}}));
  // A change of answer starts a new run, so numCount goes back to 1 instead of reaching 3.
  EXPECT_EQ(seen[2], (AdEventParams{{"canShow", "True"}, {"numCount", "1"}}));
}

TEST_F(AdManagerTest, UntrackedRewardChecksStillCountTheRun) {
  AdManager* m = Init(GameConfig(0));
  m->CanShowRewardedVideo(false);
  m->IsRewardedVideoReady();
  // The two checks above send no event, but they lengthen the run of "False", which is why the
  // tracked third check reports 3.
  EXPECT_EQ(EventCount("CanShowReward"), 0);
  m->CanShowRewardedVideo(true);
  ASSERT_EQ(EventCount("CanShowReward"), 1);
  EXPECT_EQ(LastEvent("CanShowReward")->params, (AdEventParams{{"canShow", "False"}, {"numCount", "3"}}));
}

TEST_F(AdManagerTest, PreloadBeforeCheckLoadsOnEveryReadinessQuery) {
  auto config = GameConfig(0);
  config->preloadBeforeCheck = true;
  sdk->Placement(kReward).fillRate = 0.0;
  sdk->Placement(kInterstitial).fillRate = 0.0;
  AdManager* m = Init(config);
  Run(1.1);  // the first loads failed; the kinds are idle again
  // A query about one kind loads both: each count goes from 1 to 2.
  m->CanShowInterstitial();
  EXPECT_EQ(sdk->Stats(kInterstitial).loads, 2);
  EXPECT_EQ(sdk->Stats(kReward).loads, 2);
}

TEST_F(AdManagerTest, ShowRequestsAreCountedEvenWithNothingReady) {
  AdManager* m = Init(GameConfig(0));
  // No frame has run since Init, so these requests find no ad, yet both the stored counters and
  // the events go up.
  m->ShowInterstitial(nullptr, "GameOver");
  m->ShowInterstitial(nullptr, "GameOver");
  m->ShowRewardedVideo(nullptr, "GoOnGame");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("InterstitialShowCount"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardShowCount"), 1);
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 2);
  EXPECT_EQ(EventCount("RewardVideo_ReqeustShow"), 1);
}

TEST_F(AdManagerTest, AfterClosePolicyReloadsAfterTheCallersOwnHandler) {
  auto config = GameConfig(0);
  config->preloadAdAfterClose = true;
  AdManager* m = Init(config);
  Run(2.0);
  Calls order;
  auto listener = std::make_shared<ringfall::ads::AdShowListener>();
  // Records the load count at the moment of the close. A 1 here and a 2 afterwards prove that the
  // reload comes after the caller's handler.
  listener->onClosed += [&](const std::string&) {
    order.push_back("own close, loads so far " + std::to_string(sdk->Stats(kInterstitial).loads));
  };
  m->ShowInterstitial(listener, "GameOver");
  Run(6.0);
  EXPECT_EQ(order, Calls{"own close, loads so far 1"});
  EXPECT_EQ(sdk->Stats(kInterstitial).loads, 2);
  // A dismissed rewarded video reloads too, even without a listener.
  sdk->Placement(kReward).showOutcome = ringfall::ads::sdk::ShowOutcome::Skipped;
  m->ShowRewardedVideo(nullptr, "GoOnGame");
  // A skipped show ends after 2 s, so 3 s include the close and the reload request.
  Run(3.0);
  EXPECT_EQ(sdk->Stats(kReward).loads, 2);
}

TEST_F(AdManagerTest, PreloadBeforeShowLoadsBothKinds) {
  auto config = GameConfig(0);
  config->preloadAdBeforeShow = true;
  sdk->Placement(kReward).fillRate = 0.0;
  sdk->Placement(kInterstitial).fillRate = 0.0;
  AdManager* m = Init(config);
  // Lets the first loads fail, so that both kinds are idle and can take a new request.
  Run(1.1);
  // A rewarded request also loads the interstitial, taking both counts from 1 to 2.
  m->ShowRewardedVideo(nullptr, "GoOnGame");
  EXPECT_EQ(sdk->Stats(kReward).loads, 2);
  EXPECT_EQ(sdk->Stats(kInterstitial).loads, 2);
}

TEST_F(AdManagerTest, ABannerAskedForBeforeInitShowsAfterIt) {
  AdManager* m = AdManager::Instance();
  // There has been no InitAd yet, so the wish has to be remembered until the SDK is up.
  m->ShowBanner();
  Init(GameConfig(0));
  Run(1.1);
  EXPECT_TRUE(sdk->Banner(kBanner).visible);
}

TEST_F(AdManagerTest, AHideBeforeInitCancelsTheBanner) {
  AdManager* m = AdManager::Instance();
  m->ShowBanner();
  m->HideBanner();
  Init(GameConfig(0));
  Run(1.1);
  EXPECT_FALSE(sdk->Banner(kBanner).visible);
  m->ShowBanner();
  // After init, showing and hiding take effect at once, with no frame in between.
  EXPECT_TRUE(sdk->Banner(kBanner).visible);
  m->HideBanner();
  EXPECT_FALSE(sdk->Banner(kBanner).visible);
}

TEST_F(AdManagerTest, TheObserverSeesEachFullScreenAdOpenAndEndOnce) {
  // The SDK reports its callbacks twice here, while the observer must still see one open and one
  // end.
  sdk->Placement(kReward).duplicateCallbacks = true;
  AdManager* m = Init(GameConfig(0));
  Calls seen;
  m->SetFullScreenObserver(nullptr,
                           {[&](ringfall::ads::AdKind kind, const std::string& position) {
                              seen.push_back(std::string("open ") + AdKindName(kind) + " " + position);
                            },
                            [&](ringfall::ads::AdKind, const std::string& position, ringfall::ads::AdShowEnd end) {
                              seen.push_back(std::string("end ") + position + " " + AdShowEndName(end));
                            }});
  Run(2.0);
  m->ShowRewardedVideo(nullptr, "UseNewSkin");
  Run(6.0);
  EXPECT_EQ(seen, (Calls{"open rewarded video UseNewSkin", "end UseNewSkin closed"}));
}

// A scene reload while the ad is up silences the listener of the old scene;
// one bound to a persistent owner still hears the end.
TEST_F(AdManagerTest, ListenersOfAReloadedSceneAreNotCalled) {
  // Each load of "Game" builds a new "Level" object, so loading it again replaces the scene the
  // listener began in.
  engine::SceneManager::RegisterScene("Game", [] { engine::GameObject::Create("Level"); });
  engine::SceneManager::LoadSceneNow("Game");
  AdManager* m = Init(GameConfig(0));
  Run(2.0);
  auto sceneLog = std::make_shared<ListenerLog>();
  m->ShowRewardedVideo(RecordingListener(sceneLog), "GoOnGame");
  // A few frames deliver the show callback while the 5 s ad is still up.
  Frames(3);
  EXPECT_EQ(sceneLog->calls, Calls{"show"});
  engine::SceneManager::LoadScene("Game");
  Run(6.0);
  // The ad has ended by now, but no "close" was added, since the listener's scene is gone.
  EXPECT_EQ(sceneLog->calls, Calls{"show"});

  Run(1.0);
  m->StartInterstitialPreload();
  Run(2.0);
  auto persistentLog = std::make_shared<ListenerLog>();
  auto listener = RecordingListener(persistentLog);
  // RecordingListener sets no scope, so the first listener kept the default; this one is tied to
  // the manager and also receives "close".
  listener->scope = ringfall::ads::ListenerScope::Of(m);
  m->ShowInterstitial(listener, "GameOver");
  Frames(3);
  engine::SceneManager::LoadScene("Game");
  Run(6.0);
  EXPECT_EQ(persistentLog->calls, (Calls{"show", "close"}));
}

}  // namespace
}  // namespace adstest
