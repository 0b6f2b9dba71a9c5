/*
 * Answers a request for a rewarded video with a log line and a tip, and never runs the reward
 * callback.
 */
#include "menus/menu_ads.h"

#include "engine/core/log.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {

void NoVideoAds::ShowRewardVideo(const std::string& position, std::function<void()> rewarded) {
  (void)rewarded;
  engine::Log::Info("[UI] no ad available for \"" + position + "\"");
  ShowTip(Tr("NO_AD_AVAILABLE"));
}

}  // namespace ringfall::menus
