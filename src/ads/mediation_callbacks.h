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

namespace OrvoGames::ad {

class MediationAdAdapter;

// A kind's load state: busy from a load request until the load fails or the
// loaded ad has been shown and closed.
class AdLoadState {
 public:
  bool _isBusy = false;
  int64_t startBusyTime = 0;  // Unix milliseconds; 0 when not busy

  bool isBusy() const { return _isBusy; }
  // Setting busy records the time only when it was not busy already.
  void setBusy(bool busy);
};

class RewardAdCallback final : public adsdk::RewardedVideoListener, public AdLoadState {
 public:
  explicit RewardAdCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}
  bool isRewarded = false;

  void onRewardedVideoAdLoaded(const std::string& unitId) override;
  void onRewardedVideoAdFailed(const std::string& unitId, const std::string& code, const std::string& message) override;
  void onRewardedVideoAdPlayStart(const std::string& unitId) override;
  void onRewardedVideoAdPlayEnd(const std::string& unitId) override;
  void onRewardedVideoAdPlayFailed(const std::string& unitId, const std::string& code,
                                   const std::string& message) override;
  void onReward(const std::string& unitId) override;
  void onRewardedVideoAdClosed(const std::string& unitId, bool isReward) override;
  void onRewardedVideoAdPlayClicked(const std::string& unitId) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

class InterstitialAdCallback final : public adsdk::InterstitialListener, public AdLoadState {
 public:
  explicit InterstitialAdCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}

  void onInterstitialAdLoaded(const std::string& unitId) override;
  void onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                const std::string& message) override;
  void onInterstitialAdShow(const std::string& unitId) override;
  void onInterstitialAdFailedToShow(const std::string& unitId, const std::string& code,
                                    const std::string& message) override;
  void onInterstitialAdVideoError(const std::string& unitId, const std::string& code,
                                  const std::string& message) override;
  void onInterstitialAdClose(const std::string& unitId) override;
  void onInterstitialAdClick(const std::string& unitId) override;
  void onInterstitialAdStartPlayingVideo(const std::string& unitId) override;
  void onInterstitialAdEndPlayingVideo(const std::string& unitId) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

class BannerAdCallback final : public adsdk::BannerListener {
 public:
  explicit BannerAdCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}

  void onBannerLoaded(const std::string& unitId) override;
  void onBannerFailed(const std::string& unitId, const std::string& code, const std::string& message) override;
  void onBannerImpression(const std::string& unitId) override;
  void onBannerClicked(const std::string& unitId) override;
  void onBannerAutoRefresh(const std::string& unitId) override;
  void onBannerAutoRefreshFail(const std::string& unitId, const std::string& code,
                               const std::string& message) override;
  void onBannerClose(const std::string& unitId) override;
  void onBannerCloseButtonTapped(const std::string& unitId) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

class SdkInitCallback final : public adsdk::InitListener {
 public:
  explicit SdkInitCallback(std::weak_ptr<MediationAdAdapter> adapter) : adapter_(std::move(adapter)) {}
  void onSuccess() override;
  void onFail(const std::string& message) override;

 private:
  std::weak_ptr<MediationAdAdapter> adapter_;
};

}  // namespace OrvoGames::ad
