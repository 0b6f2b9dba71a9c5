#pragma once
// SplashAds: the full-screen splash ad, shown once when the ads start and,
// when re-entry ads are on too, at every return to the foreground (its own
// foreground listener replaces the re-entry interstitial). One instance,
// made on first use.

#include <string>

#include "ads/sdk/ad_sdk_listeners.h"
#include "config/ad_config.h"

namespace ringfall::ads {

class SplashAds {
 public:
  // Runs ShowOnReturn on the main thread at each return to the foreground.
  class ReturnListener : public sdk::ForegroundListener {
   public:
    void OnForeground() override;
  };

  static SplashAds& Instance();

  // Keeps the settings, installs ReturnListener on the re-entry ads (making
  // them, even when re-entry ads are off) and shows the splash at once.
  void Init(const OrvoGames::Config::AdConfig& adConfig);
  void Show(const std::string& splashID);
  // The splash again, when re-entry ads are on.
  void ShowOnReturn();

  OrvoGames::Config::AdConfig settings;
};

}  // namespace ringfall::ads
