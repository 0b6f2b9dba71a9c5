/*
 * Declares the callbacks through which the ad platform reports what became of a request, grouped
 * by kind of ad, plus start-up and the return to the foreground. The platform takes each listener
 * as a shared pointer: the one for start-up goes with the Initialize call, the others are set
 * separately from loading and showing. One listener therefore serves many placements, and the unit
 * id tells an implementation which one a call concerns. The methods are pure virtual, so an
 * implementation must define even the events it ignores.
 */
#pragma once
// The listener interfaces of the ad platform (ad_platform.h). The platform
// calls them on its own thread, never on the main thread; an implementation must hand its work
// to the main thread itself. Unit ids name placements.

#include <string>

namespace ringfall::ads::sdk {

class InitListener {
 public:
  virtual ~InitListener() = default;
  virtual void OnSuccess() = 0;
  // The text is passed by reference, here and in the callbacks below, so work handed to another
  // thread should capture a copy and not the reference.
  virtual void OnFail(const std::string& message) = 0;
};

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded(const std::string& unitId) = 0;
  // A failed load is reported apart from a failed playback (OnRewardedVideoPlayFailed): here no ad
  // was obtained, there one could not be played.
  virtual void OnRewardedVideoLoadFailed(const std::string& unitId, const std::string& code,
                                         const std::string& message) = 0;
  virtual void OnRewardedVideoPlayStart(const std::string& unitId) = 0;
  virtual void OnRewardedVideoPlayEnd(const std::string& unitId) = 0;
  virtual void OnRewardedVideoPlayFailed(const std::string& unitId, const std::string& code,
                                         const std::string& message) = 0;
  virtual void OnReward(const std::string& unitId) = 0;
  // The reward shows up both in OnReward and in isReward here; an implementation that pays out on
  // both must see to it that one viewing pays once.
  virtual void OnRewardedVideoClosed(const std::string& unitId, bool isReward) = 0;
  virtual void OnRewardedVideoClicked(const std::string& unitId) = 0;
};

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void OnInterstitialLoaded(const std::string& unitId) = 0;
  virtual void OnInterstitialLoadFailed(const std::string& unitId, const std::string& code,
                                        const std::string& message) = 0;
  virtual void OnInterstitialShown(const std::string& unitId) = 0;
  virtual void OnInterstitialShowFailed(const std::string& unitId, const std::string& code,
                                        const std::string& message) = 0;
  virtual void OnInterstitialVideoError(const std::string& unitId, const std::string& code,
                                        const std::string& message) = 0;
  virtual void OnInterstitialClosed(const std::string& unitId) = 0;
  virtual void OnInterstitialClicked(const std::string& unitId) = 0;
  virtual void OnInterstitialVideoStarted(const std::string& unitId) = 0;
  virtual void OnInterstitialVideoEnded(const std::string& unitId) = 0;
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void OnBannerLoaded(const std::string& unitId) = 0;
  virtual void OnBannerLoadFailed(const std::string& unitId, const std::string& code, const std::string& message) = 0;
  virtual void OnBannerImpression(const std::string& unitId) = 0;
  virtual void OnBannerClicked(const std::string& unitId) = 0;
  virtual void OnBannerAutoRefreshed(const std::string& unitId) = 0;
  virtual void OnBannerAutoRefreshFailed(const std::string& unitId, const std::string& code,
                                         const std::string& message) = 0;
  virtual void OnBannerClosed(const std::string& unitId) = 0;
  virtual void OnBannerCloseTapped(const std::string& unitId) = 0;
};

// The app came back to the foreground (on desktop: the window regained the
// input focus it had lost).
class ForegroundListener {
 public:
  virtual ~ForegroundListener() = default;
  // Carries no data, so an implementation has to look up the current state itself, and on the main
  // thread, since that state may have changed by the time its task runs.
  virtual void OnForeground() = 0;
};

}  // namespace ringfall::ads::sdk
