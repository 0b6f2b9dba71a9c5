/*
 * Carries the ad SDK's callbacks over to the main thread and into the adapter's handlers. Each
 * callback copies what it needs into a small step, and ToMain queues that step with a weak pointer
 * to the adapter; when the queue is drained, the step calls its handler, or is dropped if the
 * adapter is gone. The callbacks themselves touch no adapter state on the calling thread. The busy
 * state behind the rewarded and interstitial loads is kept here too, with the time at which a load
 * began.
 */
#include "ads/mediation_callbacks.h"

#include <utility>

#include "ads/main_thread_hop.h"
#include "ads/mediation_ad_adapter.h"
#include "engine/core/time.h"

namespace ringfall::ads {
namespace {

// Hands `step` to the main thread; it runs there only if the adapter lives.
template <class Step>
void ToMain(const std::weak_ptr<MediationAdAdapter>& adapter, Step step) {
  // The weak pointer is copied into the action, so queued work does not keep a discarded adapter
  // alive. The action is held in a std::function and calls the step as a const object, so a step
  // must be copyable and callable when const, as the plain lambdas here are.
  RunOnMainThread([adapter, step = std::move(step)] {
    // The locked pointer lasts for the whole call, so the adapter cannot be destroyed in the
    // middle of a step.
    if (auto a = adapter.lock()) step(*a);
  });
}

}  // namespace

void AdLoadState::SetBusy(bool nowBusy) {
  if (nowBusy) {
    // A second SetBusy(true) keeps the first start time: busy at 5,000 ms and again at 8,000 ms
    // leaves 5,000, so repeated calls cannot put off the load time-out. The test needs the old
    // flag, which is why busy is assigned last.
    if (!busy) startBusyTime = engine::Time::UnixMillis();
  } else {
    startBusyTime = 0;
  }
  busy = nowBusy;
}

// ---- Rewarded video

void RewardedVideoCallback::OnRewardedVideoLoaded(const std::string& unitId) {
  // The id is captured by value, since the reference may no longer be valid when the step runs.
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardLoaded(unitId); });
}
void RewardedVideoCallback::OnRewardedVideoLoadFailed(const std::string& unitId, const std::string& code,
                                                      const std::string& message) {
  ToMain(adapter_, [unitId, code, message](MediationAdAdapter& a) { a.OnRewardLoadFailed(unitId, code, message); });
}
void RewardedVideoCallback::OnRewardedVideoPlayStart(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardPlayStart(unitId); });
}
void RewardedVideoCallback::OnRewardedVideoPlayEnd(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardPlayEnd(unitId); });
}
void RewardedVideoCallback::OnRewardedVideoPlayFailed(const std::string& unitId, const std::string& code,
                                                      const std::string& message) {
  ToMain(adapter_, [unitId, code, message](MediationAdAdapter& a) { a.OnRewardPlayFailed(unitId, code, message); });
}
void RewardedVideoCallback::OnReward(const std::string& unitId) {
  // The reward and the close travel through the same queue in order, so a reward reported first is
  // already noted when OnRewardClosed decides how the show ended.
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnReward(unitId); });
}
void RewardedVideoCallback::OnRewardedVideoClosed(const std::string& unitId, bool isReward) {
  ToMain(adapter_, [unitId, isReward](MediationAdAdapter& a) { a.OnRewardClosed(unitId, isReward); });
}
void RewardedVideoCallback::OnRewardedVideoClicked(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnRewardClicked(unitId); });
}

// ---- Interstitial

void InterstitialCallback::OnInterstitialLoaded(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialLoaded(unitId); });
}
void InterstitialCallback::OnInterstitialLoadFailed(const std::string& unitId, const std::string& code,
                                                    const std::string& message) {
  ToMain(adapter_,
         [unitId, code, message](MediationAdAdapter& a) { a.OnInterstitialLoadFailed(unitId, code, message); });
}
void InterstitialCallback::OnInterstitialShown(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialShown(unitId); });
}
void InterstitialCallback::OnInterstitialShowFailed(const std::string& unitId, const std::string& code,
                                                    const std::string& message) {
  ToMain(adapter_,
         [unitId, code, message](MediationAdAdapter& a) { a.OnInterstitialShowFailed(unitId, code, message); });
}
void InterstitialCallback::OnInterstitialVideoError(const std::string& unitId, const std::string& code,
                                                    const std::string& message) {
  // Kept apart from a failed show: the handler for this one does not end the show or call its
  // listener.
  ToMain(adapter_,
         [unitId, code, message](MediationAdAdapter& a) { a.OnInterstitialVideoError(unitId, code, message); });
}
void InterstitialCallback::OnInterstitialClosed(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialClosed(unitId); });
}
void InterstitialCallback::OnInterstitialClicked(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialClicked(unitId); });
}
void InterstitialCallback::OnInterstitialVideoStarted(const std::string& unitId) {
  // Start and end share one handler, told apart by the bool: true here, false for the end.
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialVideo(unitId, true); });
}
void InterstitialCallback::OnInterstitialVideoEnded(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnInterstitialVideo(unitId, false); });
}

// ---- Banner

void BannerCallback::OnBannerLoaded(const std::string& unitId) {
  // Of the banner events, this one alone changes the adapter's state: it sets bannerLoaded and may
  // show the banner at once.
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerLoaded(unitId); });
}
void BannerCallback::OnBannerLoadFailed(const std::string& unitId, const std::string&, const std::string&) {
  // The error code and message are dropped here. The adapter only logs the unit, so failed banner
  // loads do not enter its error counts.
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerFailed", unitId); });
}
void BannerCallback::OnBannerImpression(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerImpression(unitId); });
}
void BannerCallback::OnBannerClicked(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerClicked(unitId); });
}
void BannerCallback::OnBannerAutoRefreshed(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerAutoRefresh", unitId); });
}
void BannerCallback::OnBannerAutoRefreshFailed(const std::string& unitId, const std::string&, const std::string&) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerAutoRefreshFail", unitId); });
}
void BannerCallback::OnBannerClosed(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerClose", unitId); });
}
void BannerCallback::OnBannerCloseTapped(const std::string& unitId) {
  ToMain(adapter_, [unitId](MediationAdAdapter& a) { a.OnBannerOther("onBannerCloseButtonTapped", unitId); });
}

// ---- Initialisation

void PlatformInitCallback::OnSuccess() {
  // The message is left empty because OnPlatformInit reads it only on failure.
  ToMain(adapter_, [](MediationAdAdapter& a) { a.OnPlatformInit(true, ""); });
}
void PlatformInitCallback::OnFail(const std::string& message) {
  ToMain(adapter_, [message](MediationAdAdapter& a) { a.OnPlatformInit(false, message); });
}

}  // namespace ringfall::ads
