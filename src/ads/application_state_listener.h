#pragma once
// ApplicationStateListener: told by the ad platform, on its own thread, that
// the app came back to the foreground. The plain listener shows an
// interstitial at "Comeback" when one can be shown; the work runs on the
// main thread.

#include "ads/sdk/ad_sdk_listeners.h"

namespace OrvoGames::Android {

class ApplicationStateListener : public adsdk::ForegroundListener {
 public:
  // Any thread.
  void OnForeground() override;
};

}  // namespace OrvoGames::Android
