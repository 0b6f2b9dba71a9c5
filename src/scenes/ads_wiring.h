#pragma once
// Start-up of the ads, once per run before the first game scene:
// - ConnectAdsToConfig: the configuration owner initialises the ad manager
//   with the first document's ad settings;
// - InstallAds: that, plus the round's ads on the ball and the menu of every
//   game scene (the "ads" scene step), the menu's pause flag for the ad
//   freeze, and the rewarded-ad prompt joined to the cash-reward client.

namespace ringfall::cash_rewards {
class RedPacketListener;
}

namespace ringfall::scenes {

void ConnectAdsToConfig();
void InstallAds();
// The cash-reward client's listener: opening a packet may need an ad first.
ringfall::cash_rewards::RedPacketListener& CashRewardAdListener();

}  // namespace ringfall::scenes
