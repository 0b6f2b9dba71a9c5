#include "ads/splash_plugin.h"

#include <memory>

#include "ads/main_thread_hop.h"
#include "ads/reenter_ad.h"
#include "ads/sdk/ad_platform.h"

namespace OrvoGames::ad {

SplashPlugin& SplashPlugin::GetInstance() {
  static SplashPlugin instance;
  return instance;
}

void SplashPlugin::InitSplash(const OrvoGames::Config::AdConfig& adConfig) {
  // Stored before the listener is registered, since a foreground event reads it through
  // CheckSplash.
  _adConfig = adConfig;
  // Creates ReenterAd even when re-entry ads are off: its listener is ours.
  if (ReenterAd* reenter = ReenterAd::Instance()) {
    reenter->SetStateListener(std::make_shared<SplashApplicationStateListener>());
  }
  ShowSplash(adConfig.splashID);
}

void SplashPlugin::ShowSplash(const std::string& splashID) { adsdk::CurrentAdPlatform()->ShowSplash(splashID); }

void SplashPlugin::CheckSplash() {
  if (_adConfig.enableReenterAd) ShowSplash(_adConfig.splashID);
}

void SplashPlugin::SplashApplicationStateListener::OnForeground() {
  RunOnMainThread([] { SplashPlugin::GetInstance().CheckSplash(); });
}

}  // namespace OrvoGames::ad
