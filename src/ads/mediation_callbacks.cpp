#include "ads/mediation_callbacks.h"

#include <utility>

#include "ads/mediation_ad_adapter.h"
#include "ads/main_thread_hop.h"
#include "engine/core/time.h"

namespace OrvoGames::ad {
namespace {

// Hands `step` to the main thread; it runs there only if the adapter lives.
template <class Step>
void ToMain(const std::weak_ptr<MediationAdAdapter>& adapter, Step step) {
  RunOnMainThread([adapter, step = std::move(step)] {
    if (auto a = adapter.lock()) step(*a);
  });
}

}  // namespace

void AdLoadState::setBusy(bool busy) {
  if (busy) {
    if (!_isBusy) startBusyTime = engine::Time::UnixMillis();
  } else {
    startBusyTime = 0;
  }
  _isBusy = busy;
}

// ---- Rewarded video

void RewardAdCallback::onRewardedVideoAdLoaded(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardLoaded(unitId); });
}
void RewardAdCallback::onRewardedVideoAdFailed(const std::string& unitId, const std::string& code,
                                               const std::string& message) {
  ToMain(adapter_, [unitId, code, message](MediationAdAdapter& a) { a.OnRewardLoadFailed(unitId, code, message); });
}
void RewardAdCallback::onRewardedVideoAdPlayStart(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardPlayStart(unitId); });
}
void RewardAdCallback::onRewardedVideoAdPlayEnd(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardPlayEnd(unitId); });
}
void RewardAdCallback::onRewardedVideoAdPlayFailed(const std::string& unitId, const std::string& code,
                                                   const std::string& message) {
  ToMain(adapter_, [unitId, code, message](MediationAdAdapter& a) { a.OnRewardPlayFailed(unitId, code, message); });
}
void RewardAdCallback::onReward(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnReward(unitId); });
}
void RewardAdCallback::onRewardedVideoAdClosed(const std::string& unitId, bool isReward) {
  ToMain(adapter_, [unitId, isReward](MediationAdAdapter& a) { a.OnRewardClosed(unitId, isReward); });
}
void RewardAdCallback::onRewardedVideoAdPlayClicked(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardClicked(unitId); });
}

// ---- Interstitial

void InterstitialAdCallback::onInterstitialAdLoaded(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialLoaded(unitId); });
}
void InterstitialAdCallback::onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                                      const std::string& message) {
  ToMain(adapter_,
         [unitId, code, message](MediationAdAdapter& a) { a.OnInterstitialLoadFailed(unitId, code, message); });
}
void InterstitialAdCallback::onInterstitialAdShow(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialShown(unitId); });
}
void InterstitialAdCallback::onInterstitialAdFailedToShow(const std::string& unitId, const std::string& code,
                                                          const std::string& message) {
  ToMain(adapter_,
         [unitId, code, message](MediationAdAdapter& a) { a.OnInterstitialShowFailed(unitId, code, message); });
}
void InterstitialAdCallback::onInterstitialAdVideoError(const std::string& unitId, const std::string& code,
                                                        const std::string& message) {
  ToMain(adapter_,
         [unitId, code, message](MediationAdAdapter& a) { a.OnInterstitialVideoError(unitId, code, message); });
}
void InterstitialAdCallback::onInterstitialAdClose(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialClosed(unitId); });
}
void InterstitialAdCallback::onInterstitialAdClick(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialClicked(unitId); });
}
void InterstitialAdCallback::onInterstitialAdStartPlayingVideo(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialVideo(unitId, true); });
}
void InterstitialAdCallback::onInterstitialAdEndPlayingVideo(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialVideo(unitId, false); });
}

// ---- Banner

void BannerAdCallback::onBannerLoaded(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerLoaded(unitId); });
}
void BannerAdCallback::onBannerFailed(const std::string& unitId, const std::string&, const std::string&) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerFailed", unitId); });
}
void BannerAdCallback::onBannerImpression(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerImpression(unitId); });
}
void BannerAdCallback::onBannerClicked(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerClicked(unitId); });
}
void BannerAdCallback::onBannerAutoRefresh(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerAutoRefresh", unitId); });
}
void BannerAdCallback::onBannerAutoRefreshFail(const std::string& unitId, const std::string&, const std::string&) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerAutoRefreshFail", unitId); });
}
void BannerAdCallback::onBannerClose(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerClose", unitId); });
}
void BannerAdCallback::onBannerCloseButtonTapped(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerCloseButtonTapped", unitId); });
}

// ---- Initialisation

void SdkInitCallback::onSuccess() {
  ToMain(adapter_, [](MediationAdAdapter& a) { a.OnSdkInit(true, ""); });
}
void SdkInitCallback::onFail(const std::string& message) {
  ToMain(adapter_, [message](MediationAdAdapter& a) { a.OnSdkInit(false, message); });
}

}  // namespace OrvoGames::ad
