/*
 * Shows the splash ad by calling a Java object through JavaBridge, once from InitSplash and again
 * from the foreground listener when re-entry ads are on. InitSplash has to come first, because
 * CheckSplash works from the config it stores.
 */
#include "ads/splash_plugin.h"

#include <memory>

#include "ads/desktop/desktop_android_side.h"
#include "ads/reenter_ad.h"
#include "engine/bridge/java_bridge.h"
#include "engine/core/log.h"
#include "ads/main_thread_hop.h"

namespace OrvoGames::ad {

SplashPlugin& SplashPlugin::GetInstance() {
  static SplashPlugin instance;
  return instance;
}

void SplashPlugin::InitSplash(const OrvoGames::Config::AdConfig& adConfig) {
  // Stored before the listener is registered, since a foreground event reads it through
  // CheckSplash.
  _adConfig = adConfig;
  // Creates ReenterAd even when re-entry ads are off: its listener is ours.
  if (ReenterAd* reenter = ReenterAd::Instance()) {
    reenter->SetStateListener(std::make_shared<SplashApplicationStateListener>());
  }
  ShowSplash(adConfig.splashID);
}

void SplashPlugin::ShowSplash(const std::string& splashID) {
  DesktopAndroidSide::Install();
  const engine::JavaValue plugin = engine::JavaBridge::CallStatic(kSplashClass, "getInstance");
  const auto* object = std::get_if<std::shared_ptr<engine::JavaObject>>(&plugin);
  // Covers both a result that is not an object and a null object.
  if (!object || !*object) {
    engine::Log::Error("SplashPlugin: no splash plugin object; splash not shown");
    return;
  }
  engine::JavaBridge::Call(*object, "showSplashAd", {engine::JavaBridge::CurrentActivity(), splashID});
}

void SplashPlugin::CheckSplash() {
  if (_adConfig.enableReenterAd) ShowSplash(_adConfig.splashID);
}

void SplashPlugin::SplashApplicationStateListener::onForeground() {
  RunOnMainThread([] { SplashPlugin::GetInstance().CheckSplash(); });
}

}  // namespace OrvoGames::ad
