#pragma once
// The SDK callback objects of the mediation adapter: one per ad kind,
// registered with the SDK's services. The SDK calls them on its own thread;
// each call is handed to the main thread through the main-thread dispatcher
// and reaches the adapter there, or nowhere once the adapter is gone. The
// reward and interstitial objects also keep their kind's load state (busy
// flag and when it became busy), which only the main thread touches.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/sdk/ad_sdk_listeners.h"

namespace ringfall::ads {

class MediationAdAdapter;

// A kind's load state: busy from a load request until the load fails or the
// loaded ad has been shown and closed.
class AdLoadState {
 public:
  bool busy = false;
  int64_t startBusyTime = 0;  // Unix milliseconds; 0 when not busy

  bool IsBusy() const { return busy; }
  // Setting busy records the time only when it was not busy already.
  void SetBusy(bool nowBusy);
};

class RewardedVideoCallback final : public sdk::RewardedVideoListener, public AdLoadState {
 public:
  explicit RewardedVideoCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}
  bool isRewarded = false;

  void OnRewardedVideoLoaded(const std::string& unitId) override;
  void OnRewardedVideoLoadFailed(const std::string& unitId, const std::string& code,
                                 const std::string& message) override;
  void OnRewardedVideoPlayStart(const std::string& unitId) override;
  void OnRewardedVideoPlayEnd(const std::string& unitId) override;
  void OnRewardedVideoPlayFailed(const std::string& unitId, const std::string& code,
                                 const std::string& message) override;
  void OnReward(const std::string& unitId) override;
  void OnRewardedVideoClosed(const std::string& unitId, bool isReward) override;
  void OnRewardedVideoClicked(const std::string& unitId) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

class InterstitialCallback final : public sdk::InterstitialListener, public AdLoadState {
 public:
  explicit InterstitialCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}

  void OnInterstitialLoaded(const std::string& unitId) override;
  void OnInterstitialLoadFailed(const std::string& unitId, const std::string& code,
                                const std::string& message) override;
  void OnInterstitialShown(const std::string& unitId) override;
  void OnInterstitialShowFailed(const std::string& unitId, const std::string& code,
                                const std::string& message) override;
  void OnInterstitialVideoError(const std::string& unitId, const std::string& code,
                                const std::string& message) override;
  void OnInterstitialClosed(const std::string& unitId) override;
  void OnInterstitialClicked(const std::string& unitId) override;
  void OnInterstitialVideoStarted(const std::string& unitId) override;
  void OnInterstitialVideoEnded(const std::string& unitId) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

class BannerCallback final : public sdk::BannerListener {
 public:
  explicit BannerCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}

  void OnBannerLoaded(const std::string& unitId) override;
  void OnBannerLoadFailed(const std::string& unitId, const std::string& code, const std::string& message) override;
  void OnBannerImpression(const std::string& unitId) override;
  void OnBannerClicked(const std::string& unitId) override;
  void OnBannerAutoRefreshed(const std::string& unitId) override;
  void OnBannerAutoRefreshFailed(const std::string& unitId, const std::string& code,
                                 const std::string& message) override;
  void OnBannerClosed(const std::string& unitId) override;
  void OnBannerCloseTapped(const std::string& unitId) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

class PlatformInitCallback final : public sdk::InitListener {
 public:
  explicit PlatformInitCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}
  void OnSuccess() override;
  void OnFail(const std::string& message) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

}  // namespace ringfall::ads
