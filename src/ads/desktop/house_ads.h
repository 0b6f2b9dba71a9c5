#pragma once
// The simulated SDK's creatives: house ads for the game's own content, as
// real ad networks fill unsold space with an app's own promotions. Each has
// a picture from the game's sprites, a headline and a call to action; the
// shows take them in turn.

#include <string>

namespace ringfall::ads::desktop {

struct HouseAd {
  const char* sprite;  // a picture of assets/Sprites
  const char* headline;
  const char* callToAction;
};

// The next creative to show (in turn, the same order in every run).
const HouseAd& NextHouseAd();
// Starts the turn again from the first (tests, an engine reset).
void ResetHouseAds();

}  // namespace ringfall::ads::desktop
