/*
 * Forwards the round's ad calls to the objects that show ads, looking up the ad area and the
 * targets at each call instead of keeping them.
 */
#include "ads/round_ads.h"

#include "ads/ad_manager.h"
#include "ads/native_ads.h"
#include "ads/rewarded_ad_prompt.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace ringfall::ads {

void RoundAds::ShowInterstitial(const std::string& position) {
  // No listener is passed, so the round is not told how the ad ended; without a manager the call
  // does nothing.
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(nullptr, position);
}

void RoundAds::ShowNative(const std::string& position) {
  engine::GameObject* area = adArea_ ? adArea_() : nullptr;
  // A missing adArea_ function, a null object and an object without a RectTransform all end in the
  // same warning.
  const engine::RectTransform* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) {
    engine::Log::Warning("RoundAds: the finish screen has no ad area; native ad not shown");
    return;
  }
  NativeAds::Instance().ShowOverRect(rect, 0, 0, position, nullptr);
}

void RoundAds::HideNative() { NativeAds::Instance().Hide(); }

AdShown RoundAds::ShowRewardVideo(const std::string& position, std::function<void()> rewarded) {
  RewardedAdPrompt* prompt = RewardedAdPrompt::GetOrCreate();
  if (!prompt) return {};
  return prompt->ShowRewardVideo(position, std::move(rewarded));
}

}  // namespace ringfall::ads
