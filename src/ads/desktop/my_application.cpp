/*
 * Turns a loss and return of window focus into one onForeground call on the game's listener.
 * Invoke stores the listener, OnFocusChanged tracks the background state, and mutex_ guards both.
 */
#include "ads/desktop/my_application.h"

#include "engine/bridge/java_bridge.h"
#include "engine/core/log.h"

namespace OrvoGames::ad {

std::optional<engine::JavaValue> MyApplication::Invoke(const std::string& method, const engine::JavaArgs& args) {
  if (method != "setStateListener" || args.size() != 1) return std::nullopt;
  const auto* proxy = engine::JavaArg<std::shared_ptr<engine::JavaProxy>>(args, 0);
  if (!proxy || !*proxy || (*proxy)->javaInterface() != "cn.orvo.game.android.ApplicationStateListener")
    return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = *proxy;
  return engine::JavaValue{};
}

void MyApplication::OnFocusChanged(bool hasFocus) {
  std::shared_ptr<engine::JavaProxy> listener;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!hasFocus) {
      inBackground_ = true;
      return;
    }
    // A focus gain with no loss before it is not a return to the foreground.
    if (!inBackground_) return;
    inBackground_ = false;
    listener = listener_;
  }
  // The lock is released by now; holding it through WaitIdle would block a setStateListener or
  // inBackground call made on the Java thread.
  if (!listener) return;
  engine::CallbackThread& javaThread = engine::JavaBridge::JavaThread();
  javaThread.Post([listener] {
    if (!listener->Invoke("onForeground", {})) engine::Log::Error("MyApplication: the listener has no onForeground()");
  });
  if (!javaThread.WaitIdle()) engine::Log::Warning("MyApplication: onForeground still running after 2 s");
}

bool MyApplication::inBackground() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inBackground_;
}

}  // namespace OrvoGames::ad
