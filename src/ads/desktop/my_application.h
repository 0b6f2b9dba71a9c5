#pragma once
// Desktop stand-in of the app class "cn.orvo.game.android.MyApplication":
// its static setStateListener(ApplicationStateListener) keeps the listener,
// and when the window regains the focus after losing it (the app back in
// the foreground) the listener's onForeground() is called on the Java
// side's thread. The focus change waits until that call has run, so a run
// is the same every time.

#include <memory>
#include <mutex>
#include <string>

#include "engine/bridge/java_object.h"

namespace OrvoGames::ad {

class MyApplication final : public engine::JavaObject {
 public:
  static constexpr const char* kClassName = "cn.orvo.game.android.MyApplication";

  std::string javaClassName() const override { return kClassName; }
  std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;

  // From engine::AppLifecycle.
  void OnFocusChanged(bool hasFocus);
  bool inBackground() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<engine::JavaProxy> listener_;
  bool inBackground_ = false;
};

}  // namespace OrvoGames::ad
