/*
 * Moves the platform's foreground call to the main thread and only there checks the ad manager, so
 * readiness is judged at the moment of showing.
 */
#include "ads/application_state_listener.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/main_thread_hop.h"

namespace OrvoGames::Android {

void ApplicationStateListener::OnForeground() {
  OrvoGames::ad::RunOnMainThread([] {
    OrvoGames::ad::AdManager* manager = OrvoGames::ad::AdManager::Instance();
    if (manager && manager->canShowInterstitialAd())
      manager->ShowInterstitialWithKey(std::make_shared<OrvoGames::ad::AdShowListener>(), "Comeback");
  });
}

}  // namespace OrvoGames::Android
