#pragma once
// The listener interfaces of the ad platform (ad_platform.h). The platform
// calls them on its own thread, never on the main thread; an implementation must hand its work
// to the main thread itself. Unit ids name placements.

#include <string>

namespace adsdk {

class InitListener {
 public:
  virtual ~InitListener() = default;
  virtual void onSuccess() = 0;
  virtual void onFail(const std::string& message) = 0;
};

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onRewardedVideoAdLoaded(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdFailed(const std::string& unitId, const std::string& code,
                                       const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayStart(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdPlayEnd(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdPlayFailed(const std::string& unitId, const std::string& code,
                                           const std::string& message) = 0;
  virtual void onReward(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdClosed(const std::string& unitId, bool isReward) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& unitId) = 0;
};

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void onInterstitialAdLoaded(const std::string& unitId) = 0;
  virtual void onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                        const std::string& message) = 0;
  virtual void onInterstitialAdShow(const std::string& unitId) = 0;
  virtual void onInterstitialAdFailedToShow(const std::string& unitId, const std::string& code,
                                            const std::string& message) = 0;
  virtual void onInterstitialAdVideoError(const std::string& unitId, const std::string& code,
                                          const std::string& message) = 0;
  virtual void onInterstitialAdClose(const std::string& unitId) = 0;
  virtual void onInterstitialAdClick(const std::string& unitId) = 0;
  virtual void onInterstitialAdStartPlayingVideo(const std::string& unitId) = 0;
  virtual void onInterstitialAdEndPlayingVideo(const std::string& unitId) = 0;
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void onBannerLoaded(const std::string& unitId) = 0;
  virtual void onBannerFailed(const std::string& unitId, const std::string& code, const std::string& message) = 0;
  virtual void onBannerImpression(const std::string& unitId) = 0;
  virtual void onBannerClicked(const std::string& unitId) = 0;
  virtual void onBannerAutoRefresh(const std::string& unitId) = 0;
  virtual void onBannerAutoRefreshFail(const std::string& unitId, const std::string& code,
                                       const std::string& message) = 0;
  virtual void onBannerClose(const std::string& unitId) = 0;
  virtual void onBannerCloseButtonTapped(const std::string& unitId) = 0;
};

// The app came back to the foreground (on desktop: the window regained the
// input focus it had lost).
class ForegroundListener {
 public:
  virtual ~ForegroundListener() = default;
  virtual void OnForeground() = 0;
};

}  // namespace adsdk
