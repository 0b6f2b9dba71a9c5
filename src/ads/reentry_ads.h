#pragma once
// ReentryAds: registers a foreground listener with the ad platform when it
// starts, so a return to the foreground shows an interstitial at "Comeback"
// (or, with the splash ads' listener installed first, the splash ad). A
// persistent single instance, made on first use of Instance(); the listener
// registered is the one held when the component starts.

#include <memory>

#include "ads/sdk/ad_sdk_listeners.h"
#include "platform/singleton_component.h"

namespace ringfall::ads {

class ReentryAds : public ringfall::platform::SingletonComponent<ReentryAds> {
 public:
  static constexpr const char* TypeName() { return "ReentryAds"; }

  // The plain listener: an interstitial at "Comeback" when one can be shown,
  // on the main thread.
  class ComebackInterstitial : public sdk::ForegroundListener {
   public:
    // Any thread.
    void OnForeground() override;
  };

  const std::shared_ptr<sdk::ForegroundListener>& Listener() const { return listener; }
  void SetListener(std::shared_ptr<sdk::ForegroundListener> newListener) { listener = std::move(newListener); }

  void Start() override;

  std::shared_ptr<sdk::ForegroundListener> listener;
  bool registered = false;
};

}  // namespace ringfall::ads
