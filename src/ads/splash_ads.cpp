#include "ads/splash_ads.h"

#include <memory>

#include "ads/main_thread_hop.h"
#include "ads/reentry_ads.h"
#include "ads/sdk/ad_platform.h"

namespace ringfall::ads {

SplashAds& SplashAds::Instance() {
  static SplashAds instance;
  return instance;
}

void SplashAds::Init(const OrvoGames::Config::AdConfig& adConfig) {
  settings = adConfig;
  // Creates ReentryAds even when re-entry ads are off: its listener is ours.
  if (ReentryAds* reentry = ReentryAds::Instance()) reentry->SetListener(std::make_shared<ReturnListener>());
  Show(adConfig.splashID);
}

void SplashAds::Show(const std::string& splashID) { sdk::CurrentAdPlatform()->ShowSplash(splashID); }

void SplashAds::ShowOnReturn() {
  if (settings.enableReenterAd) Show(settings.splashID);
}

void SplashAds::ReturnListener::OnForeground() {
  RunOnMainThread([] { SplashAds::Instance().ShowOnReturn(); });
}

}  // namespace ringfall::ads
