/*
 * Turns preload, show and hide requests into calls on the ad platform, and its callbacks into
 * tracking events and listener reports. Init must run first: it creates the callback objects whose
 * busy and reward state the loads, shows and handlers share. A rewarded or interstitial load marks
 * its kind busy; a failed load, a failed show or a close frees it. A show stores the caller's
 * listener and raises a showing flag; the first callback that ends the show lowers the flag and
 * takes the listener out. Load errors are tallied and sent in batches.
 */
#include "ads/mediation_ad_adapter.h"

#include <cmath>

#include "ads/ad_tracking.h"
#include "ads/main_thread_hop.h"
#include "ads/native_ads.h"
#include "ads/reentry_ads.h"
#include "ads/splash_ads.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"

namespace ringfall::ads {

// The configuration's adID with its first letter in upper case (ASCII only)
// names the adapter: "mediation" and "Mediation" both mean this one.
bool MediationAdAdapter::Serves(const std::string& adID) {
  std::string name = adID;
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  // Only the first letter is folded, so "MEDIATION" is refused, and so is an empty name.
  return name == "Mediation";
}

// The adapter must already be owned by a shared_ptr: weak_from_this() would otherwise give empty
// pointers, and every callback would be dropped. The callback objects point back weakly because
// the adapter owns them, and a strong pointer would make a cycle that is never freed.
void MediationAdAdapter::Init(const std::string& appID, const std::string& appKey, const AdConfig& config) {
  // The dispatcher must exist on the main thread before the SDK's first callback.
  EnsureMainThreadDispatcher();

  adConfig = config;
  sdk_ = sdk::CurrentAdPlatform();
  initCallback_ = std::make_shared<PlatformInitCallback>(weak_from_this());
  // A quick answer from the SDK cannot run OnPlatformInit in the middle of this method, because
  // the callback only queues work for a later drain.
  sdk_->Initialize(appID, appKey, initCallback_);

  rewardCallback = std::make_shared<RewardedVideoCallback>(weak_from_this());
  interstitialCallback = std::make_shared<InterstitialCallback>(weak_from_this());
  bannerCallback = std::make_shared<BannerCallback>(weak_from_this());
  sdk_->SetRewardedVideoListener(rewardCallback);
  sdk_->SetInterstitialListener(interstitialCallback);
  sdk_->SetBannerListener(bannerCallback);

  if (adConfig.enableNative) NativeAds::Instance().Init(appID, appKey, adConfig.nativeID);
  // Made now; it registers its listener when it starts.
  if (adConfig.enableReenterAd) ReentryAds::Instance();
  if (adConfig.enableSplash) SplashAds::Instance().Init(adConfig);
  // The banner listener is registered by now, so the loaded callback that ShowBanner depends on is
  // not missed.
  if (adConfig.enableBanner) sdk_->LoadBanner(adConfig.bannerID, {});
}

// ---- Loads

tl::expected<void, std::string> MediationAdAdapter::PreloadAllowed(AdLoadState& state, const char* kind, bool ready) {
  // Readiness is decided first: a ready ad skips the load without touching the busy flag.
  const std::string k = kind;
  if (ready) return tl::unexpected(k + " ad is ready; load skipped");
  // With a loadTimeout of 30 and a load begun at 1,000,000 ms, a preload at 1,029,999 is still
  // refused, while one at 1,030,000 clears the flag and goes on to the allowed result. No timer
  // runs here, so the time-out is noticed only when a preload is asked for. The cast comes before
  // the multiplication so that the product is worked out in 64 bits.
  if (adConfig.checkLoadTimeout() && state.IsBusy() &&
      engine::Time::UnixMillis() - state.startBusyTime >= static_cast<int64_t>(adConfig.loadTimeout) * 1000) {
    engine::Log::Info(k + " ad load timed out after " + std::to_string(adConfig.loadTimeout) + " s");
    state.SetBusy(false);
    AdTracking::Track(k + "BusyTimeout");
  }
  if (state.IsBusy()) return tl::unexpected(k + " ad is loading; load skipped");
  return {};
}

void MediationAdAdapter::PreloadRewardedVideo() {
  // The sdk_ test also covers rewardCallback, which is dereferenced below without a check: Init
  // sets both.
  if (!initialized || !adConfig.enableReward || !sdk_) return;
  // Counted errors go out before the load is judged, so a preload that ends up skipped can still
  // report them.
  FlushErrors();
  if (auto allowed = PreloadAllowed(*rewardCallback, "Reward", sdk_->IsRewardedVideoReady(adConfig.rewardID));
      !allowed) {
    engine::Log::Info(allowed.error());
    return;
  }
  engine::Log::Info("Load reward video: " + adConfig.rewardID);
  // Marked before the SDK is asked, so the time-out covers the whole load.
  rewardCallback->SetBusy(true);
  rewardCallback->isRewarded = false;
  sdk_->LoadRewardedVideo(adConfig.rewardID, {});
}

// Follows the steps of PreloadRewardedVideo with its own busy state, so a rewarded video that is
// loading does not hold up an interstitial.
void MediationAdAdapter::PreloadInterstitial() {
  if (!initialized || !adConfig.enableInterstitial || !sdk_) return;
  FlushErrors();
  if (auto allowed = PreloadAllowed(*interstitialCallback, "Interstitial",
                                    sdk_->IsInterstitialReady(adConfig.interstitialID));
      !allowed) {
    engine::Log::Info(allowed.error());
    return;
  }
  engine::Log::Info("Load interstitial: " + adConfig.interstitialID);
  interstitialCallback->SetBusy(true);
  sdk_->LoadInterstitial(adConfig.interstitialID, {});
}

// ---- Readiness and shows

bool MediationAdAdapter::CanShowRewardedVideo() {
  // The busy flag plays no part: with the kind switched on, the SDK's answer alone decides. That
  // answer is logged at every call, so polling this each frame would flood the log.
  if (!adConfig.enableReward || !sdk_) return false;
  const bool ready = sdk_->IsRewardedVideoReady(adConfig.rewardID);
  engine::Log::Info("canShowRewardAd " + adConfig.rewardID + ": " + (ready ? "True" : "False"));
  return ready;
}

bool MediationAdAdapter::CanShowInterstitial() {
  if (!adConfig.enableInterstitial || !sdk_) return false;
  const bool ready = sdk_->IsInterstitialReady(adConfig.interstitialID);
  engine::Log::Info("canShowInterstitialAd " + adConfig.interstitialID + ": " + (ready ? "True" : "False"));
  return ready;
}

void MediationAdAdapter::ShowRewardedVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (!CanShowRewardedVideo()) return;
  // The show's state is complete before the SDK is called, since the handlers act only while
  // rewardShowing is set and need the listener and position in place. A reward left from an
  // earlier show is cleared, or a dismissed video could count as earned.
  lastRewardPosition = position;
  rewardShowListener = std::move(listener);
  rewardCallback->isRewarded = false;
  rewardShowing = true;
  sdk_->ShowRewardedVideo(adConfig.rewardID, "{}");
}

void MediationAdAdapter::ShowInterstitial(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (!CanShowInterstitial()) return;
  // Not cleared when the show ends, so a click reported late is still tracked under this position.
  lastInterstitialPosition = position;
  interstitialShowListener = std::move(listener);
  interstitialShowing = true;
  sdk_->ShowInterstitial(adConfig.interstitialID, "{}");
}

// ---- Banner

void MediationAdAdapter::ShowBanner() {
  if (!adConfig.enableBanner) return;
  // Recorded before the readiness test, so a call that comes too early is not lost: OnBannerLoaded
  // calls this method again once the banner has loaded.
  bannerWanted = true;
  if (!initialized || !bannerLoaded || !adConfig.enableBanner || !sdk_) return;
  const float width = static_cast<float>(engine::Device::screenWidth());
  const float height = static_cast<float>(engine::Device::screenHeight());
  engine::Log::Info("Show BannerAd screenWidth:" + std::to_string(static_cast<int>(width)) +
                    ", screenHeight:" + std::to_string(static_cast<int>(height)));
  if (!firstBannerShow) {
    sdk_->ShowBanner(adConfig.bannerID, std::nullopt);
    return;
  }
  // Lowered only when the rectangle is about to be sent; an early return above leaves the first
  // placement still to be done.
  firstBannerShow = false;
  // A centred 320:50 banner on the bottom edge, 85 % of the screen wide.
  const int w = static_cast<int>(std::trunc(width * 0.85f));
  // On a 1080 by 1920 screen w is 918, so x is 162 * 0.5 = 81.
  const int x = static_cast<int>(std::trunc((width - static_cast<float>(w)) * 0.5f));
  // Multiplying before dividing matters in integers: 918 * 50 / 320 gives 143, while 50 / 320
  // alone would be 0. The top edge is then 1920 - 143 = 1777.
  const int h = w * 50 / 320;
  const int y = static_cast<int>(std::trunc(height - static_cast<float>(h)));
  sdk_->ShowBanner(adConfig.bannerID, sdk::PixelRect{x, y, w, h});
}

void MediationAdAdapter::HideBanner() {
  if (!adConfig.enableBanner) return;
  // Withdraws the wish, so a banner that finishes loading later does not show itself from
  // OnBannerLoaded.
  bannerWanted = false;
  if (sdk_) sdk_->HideBanner(adConfig.bannerID);
}

// ---- Error aggregation

void MediationAdAdapter::CountError(std::unique_ptr<std::map<std::string, int>>& errors, const std::string& key) {
  if (!adConfig.enableErrorReport) return;
  // The map is made on the first error, so FlushErrors has to allow for a null pointer.
  if (!errors) errors = std::make_unique<std::map<std::string, int>>();
  ++(*errors)[key];
}

void MediationAdAdapter::CountRewardedVideoError(const std::string& id, const std::string& message) {
  // Id and message together form the key, so the same message from two units is counted apart.
  // Three failures of one unit with one message become a single entry with the count 3.
  CountError(rewardedVideoErrors, id + message);
}

void MediationAdAdapter::CountInterstitialError(const std::string& id, const std::string& message) {
  CountError(interstitialErrors, id + message);
}

void MediationAdAdapter::FlushErrorCounts(std::unique_ptr<std::map<std::string, int>>& errors, const char* eventName) {
  // Sends one event per distinct error, with the key as parameter name and the count as value. The
  // pointer must not be null; FlushErrors checks that before calling.
  for (const auto& [key, count] : *errors) AdTracking::Track(eventName, AdEventParams{{key, std::to_string(count)}});
  errors = std::make_unique<std::map<std::string, int>>();
}

void MediationAdAdapter::FlushErrors() {
  if (!adConfig.enableErrorReport) return;
  const int64_t now = engine::Time::UnixMillis();
  const int64_t interval = static_cast<int64_t>(adConfig.reportInterval) * 1000;
  // The minimum value means nothing has been flushed yet, and testing for it first keeps the
  // subtraction from overflowing. With a reportInterval of 60, a flush at 100,000 ms holds back
  // others up to and including 160,000 ms.
  if (lastErrorFlushMs != std::numeric_limits<int64_t>::min() && now - lastErrorFlushMs <= interval) return;
  if (rewardedVideoErrors && !rewardedVideoErrors->empty()) {
    // The time moves only when something is sent, so a call with no errors does not delay the next
    // report. The interval was tested once above, so both kinds can go out in the same call.
    lastErrorFlushMs = now;
    FlushErrorCounts(rewardedVideoErrors, "RewardError");
  }
  if (interstitialErrors && !interstitialErrors->empty()) {
    lastErrorFlushMs = now;
    FlushErrorCounts(interstitialErrors, "InterstitialError");
  }
}

// ---- SDK callbacks (main thread)

void MediationAdAdapter::OnPlatformInit(bool ok, const std::string& message) {
  if (ok) {
    engine::Log::Info("Mediation SDK initialised");
    initialized = true;
  } else {
    engine::Log::Warning("Mediation SDK failed to initialise: " + message);
  }
}

void MediationAdAdapter::OnRewardLoaded(const std::string& unit) {
  engine::Log::Info("onRewardedVideoAdLoaded " + unit);
}

void MediationAdAdapter::OnRewardLoadFailed(const std::string& unit, const std::string& code,
                                            const std::string& message) {
  engine::Log::Info("onRewardedVideoAdFailed " + unit + " code:" + code + " message:" + message);
  // Frees the kind at once, so the next preload need not wait for the time-out.
  rewardCallback->SetBusy(false);
  CountRewardedVideoError(unit, message);
}

void MediationAdAdapter::OnRewardPlayStart(const std::string& unit) {
  engine::Log::Info("onRewardedVideoAdPlayStart " + unit);
  if (!rewardShowing) return;
  AdTracking::Track("Uparpu_RewardedVideo_Show", AdEventParams{{"position", lastRewardPosition}});
  // The listener is called but kept, because the show's final report is still to come.
  if (rewardShowListener) rewardShowListener->ReportShown(unit);
}

void MediationAdAdapter::OnRewardPlayEnd(const std::string& unit) {
  engine::Log::Info("onRewardedVideoAdPlayEnd " + unit);
}

void MediationAdAdapter::OnRewardPlayFailed(const std::string& unit, const std::string& code,
                                            const std::string& message) {
  engine::Log::Info("onRewardedVideoAdPlayFailed " + unit + " code:" + code + " message:" + message);
  // Done before the show test, so a failure reported with no show open frees the kind as well.
  rewardCallback->SetBusy(false);
  if (!rewardShowing) return;
  // Flag and stored listener are both cleared before the listener runs, so a handler that starts
  // another show from inside ReportFailed does not have its new state wiped afterwards.
  rewardShowing = false;
  if (auto listener = std::exchange(rewardShowListener, nullptr)) listener->ReportFailed(unit, message);
}

void MediationAdAdapter::OnReward(const std::string& unit) {
  engine::Log::Info("onReward " + unit);
  // Held until OnRewardClosed reads it. Outside a show it is ignored.
  if (rewardShowing) rewardCallback->isRewarded = true;
}

void MediationAdAdapter::OnRewardClosed(const std::string& unit, bool isReward) {
  engine::Log::Info(std::string("onRewardedVideoAdClosed ") + unit + " isReward:" + (isReward ? "True" : "False"));
  rewardCallback->SetBusy(false);
  if (!rewardShowing) {
    engine::Log::Info("onRewardedVideoAdClosed: no show is open; ignored");
    return;
  }
  rewardShowing = false;
  // Either source is enough: an earlier OnReward or the flag that comes with the close. After
  // OnReward, a close with isReward false still ends in ReportClosed; with neither, the listener
  // gets ReportDismissed.
  rewardCallback->isRewarded = rewardCallback->isRewarded || isReward;
  auto listener = std::exchange(rewardShowListener, nullptr);
  if (!listener) return;
  if (rewardCallback->isRewarded) {
    listener->ReportClosed(unit);
  } else {
    listener->ReportDismissed(unit);
  }
}

void MediationAdAdapter::OnRewardClicked(const std::string& unit) {
  engine::Log::Info("onRewardedVideoAdPlayClicked " + unit);
  AdTracking::Track("Uparpu_RewardedVideo_Click", AdEventParams{{"position", lastRewardPosition}});
}

void MediationAdAdapter::OnInterstitialLoaded(const std::string& unit) {
  engine::Log::Info("onInterstitialAdLoaded " + unit);
}

void MediationAdAdapter::OnInterstitialLoadFailed(const std::string& unit, const std::string& code,
                                                  const std::string& message) {
  engine::Log::Info("onInterstitialAdLoadFail " + unit + " code:" + code + " message:" + message);
  interstitialCallback->SetBusy(false);
  CountInterstitialError(unit, message);
}

void MediationAdAdapter::OnInterstitialShown(const std::string& unit) {
  engine::Log::Info("onInterstitialAdShow " + unit);
  if (!interstitialShowing) return;
  AdTracking::Track("Uparpu_Interstitial_Show", AdEventParams{{"position", lastInterstitialPosition}});
  if (interstitialShowListener) interstitialShowListener->ReportShown(unit);
}

void MediationAdAdapter::OnInterstitialShowFailed(const std::string& unit, const std::string& code,
                                                  const std::string& message) {
  engine::Log::Info("onInterstitialAdFailedToShow " + unit + " code:" + code + " message:" + message);
  interstitialCallback->SetBusy(false);
  if (!interstitialShowing) return;
  // The show is over: tell the caller, or it would wait for a close that never comes.
  interstitialShowing = false;
  if (auto listener = std::exchange(interstitialShowListener, nullptr)) listener->ReportFailed(unit, message);
}

void MediationAdAdapter::OnInterstitialVideoError(const std::string& unit, const std::string& code,
                                                  const std::string& message) {
  engine::Log::Info("onInterstitialAdFailedToPlayVideo " + unit + " code:" + code + " message:" + message);
  // Frees the busy flag only. The show stays open, and its listener still waits for the close or a
  // show failure.
  interstitialCallback->SetBusy(false);
}

void MediationAdAdapter::OnInterstitialClosed(const std::string& unit) {
  engine::Log::Info("onInterstitialAdClose " + unit);
  interstitialCallback->SetBusy(false);
  if (!interstitialShowing) {
    engine::Log::Info("onInterstitialAdClose: no show is open; ignored");
    return;
  }
  interstitialShowing = false;
  // There is no reward to judge here, so closing an open show is reported as ReportClosed, never
  // as a dismissal.
  if (auto listener = std::exchange(interstitialShowListener, nullptr)) listener->ReportClosed(unit);
}

void MediationAdAdapter::OnInterstitialClicked(const std::string& unit) {
  engine::Log::Info("onInterstitialAdClick " + unit);
  AdTracking::Track("Uparpu_Interstitial_Click", AdEventParams{{"position", lastInterstitialPosition}});
}

void MediationAdAdapter::OnInterstitialVideo(const std::string& unit, bool start) {
  engine::Log::Info(std::string(start ? "onInterstitialAdStartPlayingVideo " : "onInterstitialAdEndPlayingVideo ") +
                    unit);
}

void MediationAdAdapter::OnBannerLoaded(const std::string& unit) {
  engine::Log::Info("onBannerLoaded " + unit);
  bannerLoaded = true;
  // Carries out a ShowBanner that came before the load finished. If HideBanner came in between,
  // the banner stays loaded but is not shown.
  if (bannerWanted) ShowBanner();
}

void MediationAdAdapter::OnBannerImpression(const std::string& unit) {
  engine::Log::Info("onBannerImpression " + unit);
  AdTracking::Track("Uparpu_Banner_Show", AdEventParams{{"position", lastRewardPosition}});
}

void MediationAdAdapter::OnBannerClicked(const std::string& unit) {
  engine::Log::Info("onBannerClicked " + unit);
  AdTracking::Track("Uparpu_Banner_Click", AdEventParams{{"position", lastRewardPosition}});
}

void MediationAdAdapter::OnBannerOther(const char* callback, const std::string& unit) {
  // The callback name must not be null, as a std::string is built from it.
  engine::Log::Info(std::string(callback) + " " + unit);
}

}  // namespace ringfall::ads
