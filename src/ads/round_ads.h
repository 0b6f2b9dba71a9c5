#pragma once
// RoundAds: the round's ad calls (the interstitial after a finished level,
// the finish screen's native ad, the new-skin rewarded video) routed to the
// ad manager, the native-ad plugin and the rewarded-ad prompt. The scene
// wiring hands them to the ball controller and the menu.

#include <functional>
#include <string>

#include "ads/rewarded_ad_prompt.h"

namespace engine {
class GameObject;
}

namespace ringfall::ads {

class RoundAds {
 public:
  // `adArea` names the finish screen's ad area when asked.
  explicit RoundAds(std::function<engine::GameObject*()> adArea) : adArea_(std::move(adArea)) {}

  void ShowInterstitial(const std::string& position);
  void ShowNative(const std::string& position);
  void HideNative();
  // `rewarded` runs only when the video was watched to the end; with no ad
  // at all the answer is the tip to show.
  AdShown ShowRewardVideo(const std::string& position, std::function<void()> rewarded);

 private:
  std::function<engine::GameObject*()> adArea_;
};

}  // namespace ringfall::ads
