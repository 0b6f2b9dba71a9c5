#pragma once
// Start-up of the ads, once per run before the first game scene:
// - ConnectAdsToConfig: the configuration owner initialises the ad manager
//   with the first document's ad settings;
// - InstallAds: that, plus RoundAds on the ball and the menu of every game
//   scene (the "ads" scene step) and the rewarded-video prompt as the
//   red-packet client's listener.

namespace OrvoGames::ad {

void ConnectAdsToConfig();
void InstallAds();

}  // namespace OrvoGames::ad
