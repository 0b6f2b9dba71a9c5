#pragma once
// Hooks the ad manager up to the configuration owner: when the first
// configuration document has been read, the ad manager is initialised with
// its ad settings. Call once at start-up, before the game scene starts.

namespace OrvoGames::ad {

void ConnectAdsToConfig();

}  // namespace OrvoGames::ad
