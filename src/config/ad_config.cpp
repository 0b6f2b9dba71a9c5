/*
 * Splits the stored id lists at commas on every call, keeping order.
 */
#include "config/ad_config.h"

namespace OrvoGames::Config {
namespace {

std::vector<std::string> SplitAtComma(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Blanks and empty parts are kept: "a,,b" gives three parts, the middle one empty, and an
    // empty text gives one empty part.
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::vector<std::string> AdConfig::getInterstitialIDs() const { return SplitAtComma(interstitialID); }
std::vector<std::string> AdConfig::getRewardIDs() const { return SplitAtComma(rewardID); }

}  // namespace OrvoGames::Config
