/*
 * With no ad to play, a request is logged and answered with a tip; the reward callback never runs,
 * so nothing is granted.
 */
#include "ui/menu_ads.h"

#include "engine/core/log.h"
#include "ui/bubble_manager.h"
#include "ui/widget_kit.h"

namespace ui {

void NoVideoAds::ShowRewardVideo(const std::string& position, std::function<void()> rewarded) {
  (void)rewarded;
  engine::Log::Info("[UI] no ad available for \"" + position + "\"");
  ShowTip(kit::Tr("NO_AD_AVAILABLE"));
}

}  // namespace ui
