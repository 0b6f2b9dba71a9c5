#pragma once
// Every event id the game tracks, spelled as the analytics back-ends know them.

namespace OrvoGames::Tracking::EventIds {

// Sent to every target (registered trackers and the SDKs).
inline constexpr const char* EnterGame = "EnterGame";
inline constexpr const char* CanShowInterstitial = "CanShowInterstitial";
inline constexpr const char* Interstitial_RequestShow = "Interstitial_RequestShow";
inline constexpr const char* CanShowReward = "CanShowReward";
inline constexpr const char* RewardVideo_ReqeustShow = "RewardVideo_ReqeustShow";
inline constexpr const char* RewardError = "RewardError";
inline constexpr const char* InterstitialError = "InterstitialError";
inline constexpr const char* RewardBusyTimeout = "RewardBusyTimeout";
inline constexpr const char* InterstitialBusyTimeout = "InterstitialBusyTimeout";
inline constexpr const char* Uparpu_Banner_Show = "Uparpu_Banner_Show";
inline constexpr const char* Uparpu_Banner_Click = "Uparpu_Banner_Click";
inline constexpr const char* Uparpu_Interstitial_Show = "Uparpu_Interstitial_Show";
inline constexpr const char* Uparpu_Interstitial_Click = "Uparpu_Interstitial_Click";
inline constexpr const char* Uparpu_RewardedVideo_Show = "Uparpu_RewardedVideo_Show";
inline constexpr const char* Uparpu_RewardedVideo_Click = "Uparpu_RewardedVideo_Click";

// Sent only by the own event tracker.
inline constexpr const char* OrvoDataTracker_Init = "OrvoDataTracker_Init";
inline constexpr const char* Base_StartGame = "Base_StartGame";
inline constexpr const char* Base_Reception = "Base_Reception";
inline constexpr const char* Base_Backstage = "Base_Backstage";

}  // namespace OrvoGames::Tracking::EventIds
