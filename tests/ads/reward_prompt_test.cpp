/*
 * Drives the rewarded ad prompt against a simulated ad SDK and checks what a caller gets back: a
 * result code, a reward callback or a tip text. A typical test sets fill rates and outcomes on the
 * SDK's placements, initialises the ads, runs two seconds so that the preload can finish, then
 * asks the prompt and runs on until the ad has closed. Fill rates that the first preload has to
 * see are set before the initialisation. The prompt is a component of a scene object, so a pointer
 * to it has to be fetched again after an engine reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "ads/rewarded_ad_prompt.h"
#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "i18n/language_localization_manager.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::AdManager;
using ringfall::ads::ListenerScope;
using ringfall::ads::RewardedAdPrompt;

class RewardPromptTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    prompt = RewardedAdPrompt::GetOrCreate();
    ASSERT_NE(prompt, nullptr);
  }
  void InitAds() { AdManager::Instance()->InitAd({MediationConfig()}, GameConfig(30)); }
  // Asks for a reward with code 4 and plays until the ad is over; the tip of
  // an answer without an ad goes to `tips`.
  std::vector<int> Ask(double seconds = 20.0) {
    // The callback writes to this local by reference, so `seconds` has to be long enough for the
    // answer to arrive before Ask returns.
    std::vector<int> results;
    const ringfall::ads::AdShown shown = prompt->ShowRewardVideoForResult(
        "GoOnGame", ringfall::ads::kAdResultThreeReviveMoney, [&results](int code) { results.push_back(code); },
        ListenerScope::ForRun());
    if (!shown) tips.push_back(shown.error());
    Run(seconds);
    return results;
  }
  RewardedAdPrompt* prompt = nullptr;
  // Grows over the Ask calls of a test, in order, so that a test can check how the tips change.
  std::vector<std::string> tips;
};

// Every way a rewarded video can end gives one result code and at most one reward.
TEST_F(RewardPromptTest, EveryRewardedVideoPathEndsInOneResultCode) {
  struct Case {
    const char* name;
    double fill;
    ringfall::ads::sdk::ShowOutcome outcome;
    bool duplicates;
    std::vector<int> expected;
  };
  // Ask names 4 as the code to earn, so 4 means earned and 0 means not earned. A repeated callback
  // must not add a second entry: {4}, not {4, 4}.
  const Case cases[] = {
      {"rewarded", 1.0, ringfall::ads::sdk::ShowOutcome::Completed, false, {4}},
      {"rewarded, reported twice", 1.0, ringfall::ads::sdk::ShowOutcome::Completed, true, {4}},
      {"closed early", 1.0, ringfall::ads::sdk::ShowOutcome::Skipped, false, {0}},
      {"closed early, reported twice", 1.0, ringfall::ads::sdk::ShowOutcome::Skipped, true, {0}},
      {"failed to show", 1.0, ringfall::ads::sdk::ShowOutcome::FailedToShow, false, {0}},
      {"no fill", 0.0, ringfall::ads::sdk::ShowOutcome::Completed, false, {0}},
  };
  for (const Case& c : cases) {
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(sdk->Settings());
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    // The four fields are written anew in each case, so nothing that came along with the copied
    // settings of the case before can matter.
    sdk->Placement(kReward).fillRate = c.fill;
    sdk->Placement(kInterstitial).fillRate = 0.0;  // no fallback
    sdk->Placement(kReward).showOutcome = c.outcome;
    sdk->Placement(kReward).duplicateCallbacks = c.duplicates;
    engine::Engine::Reset();
    InitAds();
    // The pointer from before Engine::Reset is not used again.
    prompt = RewardedAdPrompt::GetOrCreate();
    Run(2.0);
    EXPECT_EQ(Ask(), c.expected) << c.name;
  }
}

TEST_F(RewardPromptTest, ACallbackRunsOnlyWhenTheRewardWasEarned) {
  InitAds();
  Run(2.0);
  int rewards = 0;
  // The ad is loaded by now; the outcome still takes effect because it counts at the show.
  sdk->Placement(kReward).showOutcome = ringfall::ads::sdk::ShowOutcome::Skipped;
  prompt->ShowRewardVideo("UseNewSkin", [&rewards] { ++rewards; });
  Run(20.0);
  EXPECT_EQ(rewards, 0);
  sdk->Placement(kReward).showOutcome = ringfall::ads::sdk::ShowOutcome::Completed;
  Run(30.0);  // the next preload
  prompt->ShowRewardVideo("UseNewSkin", [&rewards] { ++rewards; });
  Run(20.0);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(LastEvent("Uparpu_RewardedVideo_Show")->params, (ringfall::ads::AdEventParams{{"position", "UseNewSkin"}}));
}

TEST_F(RewardPromptTest, WithoutAVideoAnInterstitialEarnsTheRewardOnClose) {
  sdk->Placement(kReward).fillRate = 0.0;
  InitAds();
  Run(2.0);
  // The interstitial has no reward of its own, so its close stands in for it and yields the
  // requested code 4.
  EXPECT_EQ(Ask(), std::vector<int>{4});
  EXPECT_EQ(EventCount("Interstitial_RequestShow"), 1);
  // A name that is not sent also counts 0, so this string has to match the sent one letter for
  // letter; the red packet test counts the same name as 1.
  EXPECT_EQ(EventCount("RewardVideo_ReqeustShow"), 0);
  EXPECT_EQ(LastEvent("Uparpu_Interstitial_Show")->params, (ringfall::ads::AdEventParams{{"position", "GoOnGame"}}));
}

TEST_F(RewardPromptTest, TipsEscalateAfterRepeatedFailuresAndResetOnSuccess) {
  sdk->Placement(kReward).fillRate = 0.0;
  sdk->Placement(kInterstitial).fillRate = 0.0;
  InitAds();
  Run(2.0);
  // With neither ad ready the code 0 is there without any simulated time passing, so zero seconds
  // are enough.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Ask(0.0), std::vector<int>{0});
  const std::string notReady = ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(
      RewardedAdPrompt::kTipNotReady);
  const std::string restart = ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(
      RewardedAdPrompt::kTipRestart);
  EXPECT_NE(notReady, restart);
  EXPECT_NE(notReady, RewardedAdPrompt::kTipNotReady) << "a text, not its key";
  // Failures 1 to 4 give the first tip, and from the fifth on the restart tip takes over.
  EXPECT_EQ(tips, (std::vector<std::string>{notReady, notReady, notReady, notReady, restart, restart}));
  sdk->Placement(kReward).fillRate = 1.0;
  Run(30.0);
  EXPECT_EQ(Ask(), std::vector<int>{4});
  EXPECT_EQ(prompt->failedRequests, 0);
  sdk->Placement(kReward).fillRate = 0.0;
  Run(30.0);
  Ask(0.0);
  // The count began at 0 again after the success, so this is failure 1 of a new run. Without the
  // reset it would be the seventh and bring the restart tip.
  EXPECT_EQ(tips.back(), notReady);
}

TEST_F(RewardPromptTest, OfflineTheTipAsksToCheckTheNetwork) {
  engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // InitAds is not called here: the prompt still has to answer with code 0, and being offline
  // picks the network tip over the not-ready one.
  EXPECT_EQ(Ask(0.0), std::vector<int>{0});  // no ads at all before the configuration
  EXPECT_EQ(tips, std::vector<std::string>{ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(
                      RewardedAdPrompt::kTipNoNetwork)});
}

TEST_F(RewardPromptTest, TheResultOfAReloadedScenesRequestIsDropped) {
  engine::SceneManager::RegisterScene("Game", [] { engine::GameObject::Create("Menu"); });
  engine::SceneManager::LoadSceneNow("Game");
  InitAds();
  Run(2.0);
  // The request is tied to this object of the current scene, which goes away when the scene is
  // loaded again.
  engine::GameObject* menu = engine::GameObject::Create("UI");
  std::vector<int> results;
  prompt->ShowRewardVideoForResult(
      "GoOnGame", ringfall::ads::kAdResultFreeRevive, [&results](int code) { results.push_back(code); },
      ListenerScope::Of(menu));
  // Lets the ad start without reaching its end, so that the reload falls in the middle of it.
  Frames(3);
  engine::SceneManager::LoadScene("Game");
  Run(20.0);
  // The ad was shown and has closed, so the empty result list comes from the dropped listener and
  // not from a missing ad.
  EXPECT_EQ(EventCount("Uparpu_RewardedVideo_Show"), 1);
  EXPECT_FALSE(sdk->IsShowingFullScreen());
  EXPECT_TRUE(results.empty());
}

TEST_F(RewardPromptTest, ARedPacketOpensAtOnceBelowHalfAUnitElseAfterAnAd) {
  sdk->Placement(kInterstitial).fillRate = 0.0;  // no fallback
  InitAds();
  Run(2.0);
  int opened = 0;
  const auto open = [&opened] { ++opened; };
  EXPECT_TRUE(prompt->OnCashRewardOpen({0.49f, open}));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(EventCount("RewardVideo_ReqeustShow"), 0);
  // Exactly 0.5 is on the ad side of the limit: the call succeeds, but the packet is still closed
  // while the ad plays.
  EXPECT_TRUE(prompt->OnCashRewardOpen({0.5f, open}));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(EventCount("RewardVideo_ReqeustShow"), 1);
  // Long enough for the ad to end, yet too short for another to be loaded, which the last part
  // relies on.
  Run(20.0);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(LastEvent("Uparpu_RewardedVideo_Show")->params, (ringfall::ads::AdEventParams{{"position", "RedPacket"}}));
  // No ad ready: the packet stays closed and the answer is the tip.
  const ringfall::ads::AdShown none = prompt->OnCashRewardOpen({0.5f, open});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(),
            ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(RewardedAdPrompt::kTipNotReady));
  Run(20.0);
  EXPECT_EQ(opened, 2);
}

TEST_F(RewardPromptTest, ANewerPromptReplacesTheOlderOne) {
  // A Ref turns false once its component is destroyed, so it can still be tested then, unlike a
  // raw pointer.
  const engine::Ref<RewardedAdPrompt> older(RewardedAdPrompt::Instance());
  engine::GameObject* go = engine::GameObject::Create("Prompt");
  RewardedAdPrompt* newer = go->AddComponent<RewardedAdPrompt>();
  // The instance has to switch within AddComponent; the older prompt has to be gone only after the
  // next frame.
  EXPECT_EQ(RewardedAdPrompt::Instance(), newer);
  Frames(1);
  EXPECT_FALSE(older);
  EXPECT_EQ(RewardedAdPrompt::Instance(), newer);
  EXPECT_TRUE(go->isPersistent());
}

}  // namespace
}  // namespace adstest
