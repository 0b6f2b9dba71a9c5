#pragma once
// The Android side of the app on desktop: stand-ins for the app's Java
// classes behind the engine's JavaBridge, with the class, method and
// argument names the game calls:
//   cn.orvo.plugin.TopOnNativePlugin            native ads (top_on_native_plugin.h)
//   cn.orvo.game.android.splash.SplashAdPlugin   splash ads (splash_ad_plugin.h)
//   cn.orvo.game.android.MyApplication           foreground notices (my_application.h)
// They drive the simulated ad SDK and call the game's proxies back on the
// Java side's threads. The ad code installs them before its first bridge
// call; Install is idempotent.

namespace OrvoGames::ad {

class DesktopAndroidSide {
 public:
  static void Install();
  // Fresh instances of every class (tests).
  static void Reset();
};

}  // namespace OrvoGames::ad
