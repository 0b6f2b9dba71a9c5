#include "ads/reenter_ad.h"

#include "ads/main_thread_hop.h"
#include "ads/sdk/ad_platform.h"

namespace OrvoGames::ad {

void ReenterAd::Start() {
  DontDestroyOnLoadObject();
  // The dispatcher must exist before the platform's first notice.
  EnsureMainThreadDispatcher();
  RunOnMainThread([] {});
  if (!stateListener) stateListener = std::make_shared<OrvoGames::Android::ApplicationStateListener>();
  adsdk::CurrentAdPlatform()->SetForegroundListener(stateListener);
  registered = true;
}

}  // namespace OrvoGames::ad
