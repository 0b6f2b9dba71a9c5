#pragma once
// ApplicationStateListener: handed to the Java side as its
// "cn.orvo.game.android.ApplicationStateListener"; the Java side calls
// onForeground, on one of its threads, when the app returns to the
// foreground. The plain listener shows an interstitial at "Comeback" when
// one can be shown; the work runs on the main thread.

#include <optional>
#include <string>

#include "engine/bridge/java_object.h"

namespace OrvoGames::Android {

class ApplicationStateListener : public engine::JavaProxy {
 public:
  static constexpr const char* kJavaInterface = "cn.orvo.game.android.ApplicationStateListener";

  ApplicationStateListener() : engine::JavaProxy(kJavaInterface) {}
  // Any thread.
  virtual void onForeground();

  std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace OrvoGames::Android
