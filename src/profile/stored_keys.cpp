/*
 * Flattens the typed key constants into one table of uniform rows, so that code can walk the keys
 * without knowing each one's type. Row copies a key's name and fallback, and AllStoredKeys hands
 * out a view of the finished table.
 */
#include "profile/stored_keys.h"

#include <array>

namespace ringfall::profile {
namespace {

// The fallback's type picks the variant alternative, so a row also carries its key's type:
// kHellTickets becomes {"currentTickets", 3, false} holding an int.
template <class Fallback>
constexpr StoredKeyEntry Row(const StoredKey<Fallback>& key, bool perPlayer = false) {
  return {key.name(), key.fallback(), perPlayer};
}

}  // namespace

std::span<const StoredKeyEntry> AllStoredKeys() {
  // Static storage keeps the returned span valid after the call, and the array's size follows from
  // the rows. Nothing ties this list to the header at compile time, so a new key needs its row
  // added by hand. kCashBalance has two rows, one for the bare name and one for the name prefixed
  // by a player id.
  static constexpr std::array kTable{
      Row(kCurrentLevel),
      Row(kCurrentDepth),
      Row(kBestScore),
      Row(kCurrentObjectLevel),
      Row(kCurrency),
      Row(kSessionsCount),
      Row(kCheckpointCount),
      Row(kFirstPlay),
      Row(kCrazyStat),
      Row(kFailCount),
      Row(kReviveCount),
      Row(kBoostCount),
      Row(kFlashCount),
      Row(kReviveUseCount),
      Row(kAdReviveUseCount),
      Row(kPumpkinCount),
      Row(kCoins),
      Row(kDiamonds),
      Row(kCrowns),
      Row(kStamina),
      Row(kReviveMoney),
      Row(kHellTickets),
      Row(kVip),
      Row(kNoAds),
      Row(kInfiniteRevive),
      Row(kInfiniteStamina),
      Row(kCurrentSkin),
      Row(kOwnedSkins),
      Row(kSkinPieces),
      Row(kShopPurchases),
      Row(kHellRecords),
      Row(kTestedSkinState),
      Row(kTestedSkinLevel),
      Row(kLoginDays),
      Row(kFirstLaunch),
      Row(kLastLaunch),
      Row(kRewardsGot),
      Row(kRewardDays),
      Row(kLastReward),
      Row(kSignLoopDate),
      Row(kSevenDayOpenTime),
      Row(kReviveOfferTime),
      Row(kLastDeathTime),
      Row(kReviveGuideSeen),
      Row(kLastStaminaTime),
      Row(kGiftTimePassed),
      Row(kGiftShowFlag),
      Row(kGiftTimeOut),
      Row(kGiftTimeOut300),
      Row(kGiftTimeOut600),
      Row(kSeenAds),
      Row(kMusicOn),
      Row(kSoundsOn),
      Row(kVibrateOn),
      Row(kTurnSensitivity),
      Row(kPlayerLanguage),
      Row(kCurrentLanguage),
      Row(kInterstitialShowCount),
      Row(kRewardShowCount),
      Row(kDeviceId),
      Row(kUniqueId),
      Row(kUserLabel),
      Row(kCohort),
      Row(kCashPlayerId),
      Row(kCashBalance),
      Row(kCashBalance, true),
  };
  return kTable;
}

}  // namespace ringfall::profile
