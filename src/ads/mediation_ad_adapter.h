#pragma once
// MediationAdAdapter: the ad manager's one adapter, over the ad platform's
// mediation services (rewarded videos, interstitials, the bottom banner). It keeps each kind from loading
// twice at once (busy flag with an optional load time-out), batches load
// errors into tracking events, and starts the native, splash and re-entry
// features its settings switch on. SDK callbacks reach it only on the main
// thread; each show ends in at most one final listener call (close,
// dismiss or error), however often the SDK reports.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tl/expected.hpp>

#include "ads/ad_show_listener.h"
#include "ads/mediation_callbacks.h"
#include "ads/sdk/ad_platform.h"
#include "config/ad_config.h"

namespace ringfall::ads {

using OrvoGames::Config::AdConfig;

class MediationAdAdapter final : public std::enable_shared_from_this<MediationAdAdapter> {
 public:
  // The ad settings' adID that names this adapter ("mediation"; the first
  // letter may be upper case).
  static bool Serves(const std::string& adID);

  void Init(const std::string& appID, const std::string& appKey, const AdConfig& config);
  // Loads one ad of the kind unless one is ready or loading (see
  // PreloadAllowed); a failed load counts towards the error report.
  void PreloadRewardedVideo();
  void PreloadInterstitial();
  void HideBanner();
  void ShowBanner();
  // Shows the ready ad; with none ready nothing happens and `listener` is
  // never called. Listeners may be null.
  void ShowInterstitial(std::shared_ptr<AdShowListener> listener, const std::string& position);
  void ShowRewardedVideo(std::shared_ptr<AdShowListener> listener, const std::string& position);
  bool CanShowRewardedVideo();
  bool CanShowInterstitial();
  const AdConfig& Settings() const { return adConfig; }

  // Load-error counters: count id + message when reports are on.
  void CountRewardedVideoError(const std::string& id, const std::string& message);
  void CountInterstitialError(const std::string& id, const std::string& message);
  // Flushes the counted errors as events, at most once per reportInterval.
  void FlushErrors();

  // The SDK's callbacks, on the main thread.
  void OnPlatformInit(bool ok, const std::string& message);
  void OnRewardLoaded(const std::string& unit);
  void OnRewardLoadFailed(const std::string& unit, const std::string& code, const std::string& message);
  void OnRewardPlayStart(const std::string& unit);
  void OnRewardPlayEnd(const std::string& unit);
  void OnRewardPlayFailed(const std::string& unit, const std::string& code, const std::string& message);
  void OnReward(const std::string& unit);
  void OnRewardClosed(const std::string& unit, bool isReward);
  void OnRewardClicked(const std::string& unit);
  void OnInterstitialLoaded(const std::string& unit);
  void OnInterstitialLoadFailed(const std::string& unit, const std::string& code, const std::string& message);
  void OnInterstitialShown(const std::string& unit);
  void OnInterstitialShowFailed(const std::string& unit, const std::string& code, const std::string& message);
  void OnInterstitialVideoError(const std::string& unit, const std::string& code, const std::string& message);
  void OnInterstitialClosed(const std::string& unit);
  void OnInterstitialClicked(const std::string& unit);
  void OnInterstitialVideo(const std::string& unit, bool start);
  void OnBannerLoaded(const std::string& unit);
  void OnBannerImpression(const std::string& unit);
  void OnBannerClicked(const std::string& unit);
  void OnBannerOther(const char* callback, const std::string& unit);

  // State (public fields, as the game's records are).
  AdConfig adConfig;
  bool initialized = true;
  bool bannerLoaded = false;
  bool bannerWanted = false;
  bool firstBannerShow = true;
  std::shared_ptr<RewardedVideoCallback> rewardCallback;
  std::shared_ptr<InterstitialCallback> interstitialCallback;
  std::shared_ptr<BannerCallback> bannerCallback;
  std::shared_ptr<AdShowListener> rewardShowListener;
  std::shared_ptr<AdShowListener> interstitialShowListener;
  std::string lastRewardPosition;
  std::string lastInterstitialPosition;
  std::unique_ptr<std::map<std::string, int>> rewardedVideoErrors;
  std::unique_ptr<std::map<std::string, int>> interstitialErrors;
  int64_t lastErrorFlushMs = std::numeric_limits<int64_t>::min();  // Unix ms
  // A show is on screen and has not ended yet.
  bool rewardShowing = false;
  bool interstitialShowing = false;

 private:
  // The shared steps of the two preloads (a load timed out frees the kind);
  // `kind` names the kind in logs and events ("Reward", "Interstitial").
  // Fails with why the load is skipped.
  tl::expected<void, std::string> PreloadAllowed(AdLoadState& state, const char* kind, bool ready);
  void CountError(std::unique_ptr<std::map<std::string, int>>& errors, const std::string& key);
  static void FlushErrorCounts(std::unique_ptr<std::map<std::string, int>>& errors, const char* eventName);

  std::shared_ptr<sdk::AdPlatform> sdk_;
  std::shared_ptr<PlatformInitCallback> initCallback_;
};

}  // namespace ringfall::ads
