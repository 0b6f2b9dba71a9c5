/*
 * Offers an interstitial on return to the app: Start registers a listener with the platform, whose
 * notice hops to the main thread before the ad manager is asked.
 */
#include "ads/reentry_ads.h"

#include "ads/ad_manager.h"
#include "ads/main_thread_hop.h"
#include "ads/sdk/ad_platform.h"

namespace ringfall::ads {

void ReentryAds::Start() {
  DontDestroyOnLoadObject();
  // The dispatcher must exist before the platform's first notice.
  EnsureMainThreadDispatcher();
  RunOnMainThread([] {});
  if (!listener) listener = std::make_shared<ComebackInterstitial>();
  sdk::CurrentAdPlatform()->SetForegroundListener(listener);
  registered = true;
}

void ReentryAds::ComebackInterstitial::OnForeground() {
  RunOnMainThread([] {
    // Looked up only when the task runs, so the manager is used on the main thread and may be
    // absent.
    AdManager* manager = AdManager::Instance();
    if (manager && manager->CanShowInterstitial()) {
      manager->ShowInterstitial(std::make_shared<AdShowListener>(), "Comeback");
    }
  });
}

}  // namespace ringfall::ads
