/*
 * Turns a feature's request for a reward into an ad and reports the outcome as a code. Requests
 * that need an ad go through ShowRewardVideoForResult, which picks the ad, ties the result to a
 * listener and starts it. The other two entry points wrap the caller's function so that it runs
 * for a code other than kAdResultNone. When no ad is ready the answer is a tip, chosen by
 * failedRequests, the run of such requests since an ad was last found.
 */
#include "ads/rewarded_ad_prompt.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "i18n/language_localization_manager.h"

namespace ringfall::ads {

RewardedAdPrompt* RewardedAdPrompt::GetOrCreate() {
  if (RewardedAdPrompt* live = Instance()) return live;
  engine::GameObject* go = engine::GameObject::Create(TypeName());
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<RewardedAdPrompt>();
  // Awake is what fills liveInstance, so this reads back what the new component registered rather
  // than a local pointer.
  return Instance();
}

void RewardedAdPrompt::Awake() {
  RewardedAdPrompt* older = liveInstance.get();
  if (older && older != this) engine::Object::Destroy(older->gameObject());
  liveInstance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void RewardedAdPrompt::OnDestroy() {
  // An older prompt is destroyed after its replacement has taken over, so it must not clear a
  // reference that now names the newer one.
  if (liveInstance.get() == this) liveInstance.reset();
}

int RewardedAdPrompt::TipEscalationCount() const {
  return OrvoGames::Config::ConfigManager<::Config::OrVoGameConfig>::Instance().GetConfig()->noAdTipsNum;
}

AdShown RewardedAdPrompt::ShowRewardVideo(const std::string& position, std::function<void()> callback) {
  return ShowRewardVideoForResult(
      position, kAdResultStamina,
      [callback = std::move(callback)](int code) {
        if (code != kAdResultNone && callback) callback();
      },
      ListenerScope());
}

AdShown RewardedAdPrompt::ShowRewardVideoForResult(const std::string& position, int rewardCode,
                                                   std::function<void(int)> onResult, ListenerScope scope) {
  AdManager* ads = AdManager::Instance();
  const bool video = ads && ads->CanShowRewardedVideo(true);
  const bool interstitial = !video && ads && ads->CanShowInterstitial();
  if (!video && !interstitial) {
    std::string tip = NextTip();
    // Runs before this function returns, so the caller's handler sees the failure before the
    // caller holds the tip.
    if (onResult) onResult(kAdResultNone);
    return tl::unexpected(std::move(tip));
  }
  failedRequests = 0;
  auto listener = std::make_shared<AdShowListener>();
  // An unbound scope, as ShowRewardVideo passes, ties the callbacks to the current scene.
  listener->scope = scope.IsBound() ? scope : ListenerScope::CurrentScene();
  listener->onClosed += [onResult, rewardCode](const std::string&) {
    if (onResult) onResult(rewardCode);
  };
  auto nothing = [onResult](const std::string&) {
    if (onResult) onResult(kAdResultNone);
  };
  listener->onDismissed += nothing;
  listener->onFailed += [nothing](const std::string& unit, const std::string&) { nothing(unit); };
  if (video) {
    ads->ShowRewardedVideo(listener, position);
  } else {
    ads->ShowInterstitial(listener, position);
  }
  return {};
}

std::string RewardedAdPrompt::NextTip() {
  ++failedRequests;
  const char* key = kTipRestart;
  // The count was raised just above: with noAdTipsNum at 3, failures 1 and 2 name the cause, and
  // from the third on the restart tip is given until an ad is found.
  if (failedRequests < TipEscalationCount()) {
    const bool online = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
    key = online ? kTipNotReady : kTipNoNetwork;
  }
  return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(key);
}

AdShown RewardedAdPrompt::OnCashRewardOpen(CashRewards client) {
  // A balance of 0.4 opens at once without an ad; exactly 0.5 already takes the ad path.
  if (client.balance < kCashRewardAdBalance) {
    if (client.open) client.open();
    return {};
  }
  // The cash-reward client lives for the run, so the opening outlives a scene reload.
  return ShowRewardVideoForResult(
      "RedPacket", kAdResultStamina,
      [open = std::move(client.open)](int code) {
        if (code != kAdResultNone && open) open();
      },
      ListenerScope::ForRun());
}

}  // namespace ringfall::ads
