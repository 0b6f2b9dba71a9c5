#pragma once
// AdPlatform: everything the ad code asks of the phone's ad platform, as
// typed calls: the mediation SDK's services (initialise; load, check and
// show rewarded videos and interstitials; the bottom banner; native ads laid
// in a pixel box; the splash ad) and the notice that the app came back to
// the foreground. Results come back through the listeners of
// ad_sdk_listeners.h on the platform's own thread, never on the main thread.
// The simulated SDK (simulated_ad_sdk.h) is the one implementation on
// desktop. Calls are made on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/ad_presenter.h"
#include "ads/sdk/ad_sdk_listeners.h"

namespace ringfall::ads::sdk {

using ExtraMap = std::map<std::string, std::string>;

// Where a native ad goes: a box in screen pixels from the top-left corner,
// and the layout style the platform draws it in.
struct NativePlacement {
  PixelRect box;
  int style = 0;
};

class AdPlatform {
 public:
  virtual ~AdPlatform() = default;

  virtual void Initialize(const std::string& appId, const std::string& appKey,
                          std::shared_ptr<InitListener> listener) = 0;

  virtual void SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> listener) = 0;
  virtual bool IsRewardedVideoReady(const std::string& unitId) const = 0;
  virtual void LoadRewardedVideo(const std::string& unitId, const ExtraMap& extra) = 0;
  virtual void ShowRewardedVideo(const std::string& unitId, const std::string& extraJson) = 0;

  virtual void SetInterstitialListener(std::shared_ptr<InterstitialListener> listener) = 0;
  virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
  virtual void LoadInterstitial(const std::string& unitId, const ExtraMap& extra) = 0;
  virtual void ShowInterstitial(const std::string& unitId, const std::string& extraJson) = 0;

  virtual void SetBannerListener(std::shared_ptr<BannerListener> listener) = 0;
  virtual void LoadBanner(const std::string& unitId, const ExtraMap& extra) = 0;
  // Without a rectangle the banner shows where it was last shown.
  virtual void ShowBanner(const std::string& unitId, std::optional<PixelRect> rect) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;

  // Loads a native ad; `result` runs once, on the platform's thread, with
  // whether it loaded. With `autoShow` the ad shows in that box as soon as
  // it has loaded.
  virtual void LoadNative(const std::string& unitId, std::optional<NativePlacement> autoShow,
                          std::function<void(bool loaded)> result) = 0;
  // Removes the native ad from the screen and forgets it (a load in flight
  // reports as failed).
  virtual void DestroyNative(const std::string& unitId) = 0;

  // Shows the full-screen splash ad of that placement at once.
  virtual void ShowSplash(const std::string& unitId) = 0;

  // The listener of every later return to the foreground (replaces the one
  // set before; nullptr: none).
  virtual void SetForegroundListener(std::shared_ptr<ForegroundListener> listener) = 0;
};

// The process's ad platform: the simulated SDK installed, else one made from
// its settings file (SimulatedAdSdk::Shared).
std::shared_ptr<AdPlatform> CurrentAdPlatform();

}  // namespace ringfall::ads::sdk
