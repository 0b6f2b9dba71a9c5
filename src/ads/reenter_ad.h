#pragma once
// ReenterAd: registers an app-state listener with the ad platform when it
// starts, so a return to the foreground shows an
// interstitial at "Comeback" (or, with the splash plugin's listener
// installed first, the splash ad). A persistent single instance; the
// listener registered is the one held when the component starts.

#include <memory>

#include "ads/application_state_listener.h"
#include "platform/singleton_component.h"

namespace OrvoGames::ad {

class ReenterAd : public OrvoGames::Singleton::SingletonComponent<ReenterAd> {
 public:
  static constexpr const char* TypeName() { return "ReenterAd"; }

  // Its use is that reaching it through Instance() creates the component.
  void Init() {}

  const std::shared_ptr<OrvoGames::Android::ApplicationStateListener>& StateListener() const {
    return stateListener;
  }
  void SetStateListener(std::shared_ptr<OrvoGames::Android::ApplicationStateListener> listener) {
    stateListener = std::move(listener);
  }

  void Start() override;

  std::shared_ptr<OrvoGames::Android::ApplicationStateListener> stateListener;
  bool registered = false;
};

}  // namespace OrvoGames::ad
