#pragma once
// What the menus ask of the ad layer: the banner under the round, and
// rewarded videos. The scene assembly gives the menu the ad layer's; a menu
// built without them shows no banner and answers a video with a tip.

#include <functional>
#include <string>

#include "round/round_services.h"

namespace ringfall::menus {

class MenuBanner {
 public:
  virtual ~MenuBanner() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// Rewarded videos when no ad layer is there: none, and the player is told.
class NoVideoAds : public ringfall::round::IRoundAds {
 public:
  void ShowRewardVideo(const std::string& position, std::function<void()> rewarded) override;
};

}  // namespace ringfall::menus
