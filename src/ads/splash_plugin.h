#pragma once
// SplashPlugin: the full-screen splash ad, shown once when the ads start
// and, when re-entry ads are on too, at every return to the foreground (its
// own app-state listener replaces the re-entry interstitial). One instance,
// made on first use.

#include <string>

#include "ads/application_state_listener.h"
#include "config/ad_config.h"

namespace OrvoGames::ad {

class SplashPlugin {
 public:
  // Runs CheckSplash on the main thread at each return to the foreground.
  class SplashApplicationStateListener : public OrvoGames::Android::ApplicationStateListener {
   public:
    void OnForeground() override;
  };

  static SplashPlugin& GetInstance();

  void InitSplash(const OrvoGames::Config::AdConfig& adConfig);
  void ShowSplash(const std::string& splashID);
  void CheckSplash();

  OrvoGames::Config::AdConfig _adConfig;
};

}  // namespace OrvoGames::ad
