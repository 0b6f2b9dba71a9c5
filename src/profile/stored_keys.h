#pragma once
// Every key the game keeps in the preferences store: its name (as players'
// stores have it, byte for byte), its type and the value it reads as while
// nothing is stored. AllStoredKeys() lists them all; code reads and writes
// the store only through these keys.

#include <span>
#include <string_view>
#include <variant>

#include "profile/stored_key.h"

namespace ringfall::profile {

// Level progress and the round.
inline constexpr IntKey kCurrentLevel{"currentLevel", 0};  // zero-based
inline constexpr IntKey kCurrentDepth{"currentDepth", 0};
inline constexpr IntKey kBestScore{"bestScore", 0};
inline constexpr IntKey kCurrentObjectLevel{"currentObjectLevel", 0};
inline constexpr IntKey kCurrency{"currency", 0};
inline constexpr IntKey kSessionsCount{"sessionsCount", 0};
inline constexpr IntKey kCheckpointCount{"LastCPCount", 0};
inline constexpr IntKey kFirstPlay{"isFirstPlay", 0};  // present once the swipe hint was seen
inline constexpr IntKey kCrazyStat{"crazyStat", 0};

// Counters of the level being played (zeroed when a level is won).
inline constexpr IntKey kFailCount{"FailCount", 0};
inline constexpr IntKey kReviveCount{"ReviveCount", 0};
inline constexpr IntKey kBoostCount{"BoostCount", 0};
inline constexpr IntKey kFlashCount{"FlashCount", 0};
inline constexpr IntKey kReviveUseCount{"ReviveUseCount", 0};
inline constexpr IntKey kAdReviveUseCount{"ADReviveUseCount", 0};
inline constexpr IntKey kPumpkinCount{"GotPumpinCount", 0};

// Currencies and switches.
inline constexpr IntKey kCoins{"currentCoin", 0};
inline constexpr IntKey kDiamonds{"currentDiamond", 0};
inline constexpr IntKey kCrowns{"currentCrown", 0};
inline constexpr IntKey kStamina{"currentSpirit", 0};
inline constexpr IntKey kReviveMoney{"revivemoney", 0};
inline constexpr IntKey kHellTickets{"currentTickets", 3};
inline constexpr IntKey kVip{"vip", 0};
inline constexpr IntKey kNoAds{"NoAds", 0};
inline constexpr IntKey kInfiniteRevive{"inifiteRevive", 0};
inline constexpr IntKey kInfiniteStamina{"inifiteSpirite", 0};

// Skins, pieces, gift purchases and hell-stage records.
inline constexpr IntKey kCurrentSkin{"currentSkin", 0};
inline constexpr StringKey kOwnedSkins{"strSkin", ""};
inline constexpr StringKey kSkinPieces{"strMaterial", ""};
inline constexpr StringKey kShopPurchases{"strShopData", ""};
inline constexpr StringKey kHellRecords{"strHellData", ""};
inline constexpr IntKey kTestedSkinState{"testedSkinStat", 0};
inline constexpr IntKey kTestedSkinLevel{"testSkinLevel", 0};

// Launch days, daily rewards and timed offers.
inline constexpr IntKey kLoginDays{"loginDays", 0};
inline constexpr StringKey kFirstLaunch{"firstTime", ""};
inline constexpr StringKey kLastLaunch{"lastTime", ""};
inline constexpr IntKey kRewardsGot{"rewardsGot", 0};
inline constexpr IntKey kRewardDays{"rewardsTimes", 0};
inline constexpr StringKey kLastReward{"lastrewards", ""};
inline constexpr StringKey kSignLoopDate{"SignLoopDate", ""};
inline constexpr StringKey kSevenDayOpenTime{"7dayUIOpenTime", ""};
inline constexpr StringKey kReviveOfferTime{"LoginSeeAdGetReward_Time", ""};
inline constexpr StringKey kLastDeathTime{"LastDieTime", "null"};
inline constexpr IntKey kReviveGuideSeen{"PlayerFirst80PerDie", 0};
inline constexpr StringKey kLastStaminaTime{"LastSpiritAddTime", "null"};
inline constexpr FloatKey kGiftTimePassed{"2018.11.7GiftTimePass", 0.0f};
inline constexpr IntKey kGiftShowFlag{"2018.11.7GiftShowFlag", 0};
inline constexpr IntKey kGiftTimeOut{"2018.11.7GiftTimeOut", 0};
inline constexpr IntKey kGiftTimeOut300{"2018.11.7GiftTimeOut_300", 0};
inline constexpr IntKey kGiftTimeOut600{"2018.11.7GiftTimeOut_600", 0};
inline constexpr StringKey kSeenAds{"seeAdCounts", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"};

// Settings.
inline constexpr IntKey kMusicOn{"musicOn", 1};
inline constexpr IntKey kSoundsOn{"soundsOn", 1};
inline constexpr IntKey kVibrateOn{"vibrateOn", 1};
inline constexpr IntKey kTurnSensitivity{"turnSensitivity", 100};  // percent
inline constexpr StringKey kPlayerLanguage{"playerLanguage", ""};
inline constexpr IntKey kCurrentLanguage{"currentLanguage", 0};

// Ads, identity, remote configuration and cash rewards.
inline constexpr IntKey kInterstitialShowCount{"InterstitialShowCount", 0};
inline constexpr IntKey kRewardShowCount{"RewardShowCount", 0};
inline constexpr StringKey kDeviceId{"deviceUniqueIdentifier", ""};
inline constexpr StringKey kUniqueId{"__CommonUtils_UDID___", ""};
inline constexpr StringKey kUserLabel{"userLabel", ""};
inline constexpr StringKey kCohort{"WyndoSetting_Cohort", ""};
inline constexpr StringKey kCashPlayerId{"PlayerId", ""};
// A cash-reward balance is stored under the player id followed by this
// suffix; a balance from before the id was known is under the bare suffix.
inline constexpr FloatKey kCashBalance{"PlayerMoney", 0.0f};

// One row of the table: name, type (the fallback's alternative) and fallback.
struct StoredKeyEntry {
  std::string_view name;
  std::variant<int, float, std::string_view> fallback;
  bool perPlayer = false;  // stored under a cash-reward player id followed by the name
};

// Every stored key, each once.
std::span<const StoredKeyEntry> AllStoredKeys();

}  // namespace ringfall::profile
