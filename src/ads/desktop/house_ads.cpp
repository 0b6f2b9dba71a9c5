/*
 * Deals out a fixed table of four creatives by one shared counter: each call returns a reference
 * into the static table and moves on, the fifth call wraps to the first, and a reset rewinds.
 */
#include "ads/desktop/house_ads.h"

#include <array>
#include <cstddef>

namespace ringfall::ads::desktop {
namespace {

constexpr std::array<HouseAd, 4> kHouseAds = {{
    {"skin_07", "New ball skins are waiting", "Get them"},
    {"icon_trophy", "Hell mode: beat every stage", "Play now"},
    {"icon_gift", "Your daily reward is ready", "Collect"},
    {"skin_12", "Smash the tower in style", "Pick a skin"},
}};

size_t& Turn() {
  static size_t turn = 0;
  return turn;
}

}  // namespace

const HouseAd& NextHouseAd() {
  const HouseAd& ad = kHouseAds[Turn() % kHouseAds.size()];
  ++Turn();
  return ad;
}

void ResetHouseAds() { Turn() = 0; }

}  // namespace ringfall::ads::desktop
