#pragma once
// RoundAds: the ball controller's ad calls (the interstitial after a
// finished level, the finish screen's native ad, the new-skin rewarded
// video) routed to the ad manager, the native-ad plugin and the
// rewarded-video prompt. The scene builder gives it to mc.ads.

#include <functional>
#include <string>

#include "ball/round_services.h"

namespace engine {
class GameObject;
}

namespace OrvoGames::ad {

class RoundAds : public IRoundAds {
 public:
  // `adArea` names the finish screen's ad area (mc.ADRect) when asked.
  explicit RoundAds(std::function<engine::GameObject*()> adArea) : adArea_(std::move(adArea)) {}

  void ShowInterstitial(const std::string& position) override;
  void ShowNative(const std::string& position) override;
  void HideNative() override;
  void ShowRewardVideo(const std::string& position, std::function<void()> rewarded) override;

 private:
  std::function<engine::GameObject*()> adArea_;
};

}  // namespace OrvoGames::ad
