/*
 * Shows an interstitial when the Java side reports a return to the foreground: Invoke matches the
 * call by name, and onForeground hands the work to the main thread.
 */
#include "ads/application_state_listener.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/main_thread_hop.h"

namespace OrvoGames::Android {

void ApplicationStateListener::onForeground() {
  OrvoGames::ad::RunOnMainThread([] {
    OrvoGames::ad::AdManager* manager = OrvoGames::ad::AdManager::Instance();
    // Checked on the main thread just before showing; with no manager or no ready ad, nothing is
    // shown.
    if (manager && manager->canShowInterstitialAd())
      manager->ShowInterstitialWithKey(std::make_shared<OrvoGames::ad::AdShowListener>(), "Comeback");
  });
}

std::optional<engine::JavaValue> ApplicationStateListener::Invoke(const std::string& method,
                                                                   const engine::JavaArgs& args) {
  if (method != "onForeground" || !args.empty()) return std::nullopt;
  onForeground();
  return engine::JavaValue{};
}

}  // namespace OrvoGames::Android
