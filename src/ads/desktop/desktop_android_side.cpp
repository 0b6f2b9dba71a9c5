#include "ads/desktop/desktop_android_side.h"

#include <memory>
#include <mutex>

#include "ads/desktop/my_application.h"
#include "ads/desktop/splash_ad_plugin.h"
#include "ads/desktop/top_on_native_plugin.h"
#include "engine/bridge/app_lifecycle.h"
#include "engine/bridge/java_bridge.h"

namespace OrvoGames::ad {
namespace {

struct Side {
  std::mutex mutex;
  bool installed = false;
  int focusListener = 0;
};

Side& side() {
  static Side s;
  return s;
}

void RegisterAll(Side& s) {
  auto native = std::make_shared<TopOnNativePlugin>();
  // The Statics object is registered under the class name and holds the plugin that getInstance
  // hands out.
  engine::JavaBridge::RegisterClass(TopOnNativePlugin::kClassName, std::make_shared<TopOnNativePlugin::Statics>(native));
  auto splash = std::make_shared<SplashAdPlugin>();
  engine::JavaBridge::RegisterClass(SplashAdPlugin::kClassName, std::make_shared<SplashAdPlugin::Statics>(splash));
  auto application = std::make_shared<MyApplication>();
  engine::JavaBridge::RegisterClass(MyApplication::kClassName, application);
  // The old focus listener goes first; otherwise, after a Reset, the replaced MyApplication would
  // still be told of focus changes.
  if (s.focusListener) engine::AppLifecycle::RemoveFocusListener(s.focusListener);
  s.focusListener = engine::AppLifecycle::AddFocusListener(
      [application](bool hasFocus) { application->OnFocusChanged(hasFocus); });
  s.installed = true;
}

}  // namespace

void DesktopAndroidSide::Install() {
  Side& s = side();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.installed) RegisterAll(s);
}

void DesktopAndroidSide::Reset() {
  Side& s = side();
  std::lock_guard<std::mutex> lock(s.mutex);
  RegisterAll(s);
}

}  // namespace OrvoGames::ad
