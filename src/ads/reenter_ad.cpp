#include "ads/reenter_ad.h"

#include "ads/desktop/desktop_android_side.h"
#include "engine/bridge/java_bridge.h"
#include "ads/main_thread_hop.h"

namespace OrvoGames::ad {

void ReenterAd::Start() {
  DontDestroyOnLoadObject();
  // The dispatcher must exist before the Java side's first notification.
  EnsureMainThreadDispatcher();
  RunOnMainThread([] {});
  if (!stateListener) stateListener = std::make_shared<OrvoGames::Android::ApplicationStateListener>();
  DesktopAndroidSide::Install();
  engine::JavaBridge::CallStatic(kApplicationClass, "setStateListener", {stateListener});
  registered = true;
}

}  // namespace OrvoGames::ad
