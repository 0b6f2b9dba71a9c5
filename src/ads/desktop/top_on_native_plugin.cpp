/*
 * Answers the game's native-ad calls by checking name, argument count and types, then driving the
 * shared simulated SDK. Init must come first, as it sets the placement id that loads and
 * DestroyNative use, and IsNativeReady must precede a load whose result is wanted. Both load
 * methods end in Load and differ there only by the box. A call that does not match gives nullopt;
 * a matching one on the plugin gives an empty JavaValue, even when Load ignores it.
 */
#include "ads/desktop/top_on_native_plugin.h"

#include "ads/sdk/simulated_ad_sdk.h"
#include "engine/core/log.h"

namespace OrvoGames::ad {

using engine::JavaArg;
using engine::JavaValue;

std::optional<JavaValue> TopOnNativePlugin::Statics::Invoke(const std::string& method,
                                                            const engine::JavaArgs& args) {
  if (method == "getInstance" && args.empty()) return JavaValue{std::shared_ptr<engine::JavaObject>(plugin_)};
  return std::nullopt;
}

std::optional<JavaValue> TopOnNativePlugin::Invoke(const std::string& method, const engine::JavaArgs& args) {
  if (method == "Init" && args.size() == 3) {
    const std::string* appid = JavaArg<std::string>(args, 0);
    const std::string* nativeId = JavaArg<std::string>(args, 2);
    if (!appid || !JavaArg<std::string>(args, 1) || !nativeId) return std::nullopt;
    nativeId_ = *nativeId;
    engine::Log::Info("TopOnNativePlugin: Init " + *appid + " placement " + nativeId_);
    return JavaValue{};
  }
  if (method == "IsNativeReady" && args.size() == 1) {
    const auto* proxy = JavaArg<std::shared_ptr<engine::JavaProxy>>(args, 0);
    if (!proxy || !*proxy || (*proxy)->javaInterface() != "cn.orvo.plugin.TopOnNativeListener") return std::nullopt;
    // Stores the listener and reports no readiness back; a later call replaces it.
    listener_ = *proxy;
    return JavaValue{};
  }
  if (method == "LoadNativeADAutoShow" && args.size() == 6) {
    // Gathers width, height, top, left and style in argument order; one argument that is not an
    // int rejects the call before anything is loaded.
    int box[5];
    for (size_t i = 0; i < 5; ++i) {
      const int* v = JavaArg<int>(args, i);
      if (!v) return std::nullopt;
      box[i] = *v;
    }
    const std::string* position = JavaArg<std::string>(args, 5);
    if (!position) return std::nullopt;
    Load(*position, box);
    return JavaValue{};
  }
  if (method == "LoadNativeAD" && args.size() == 1) {
    const std::string* position = JavaArg<std::string>(args, 0);
    if (!position) return std::nullopt;
    Load(*position, nullptr);
    return JavaValue{};
  }
  if (method == "DestroyNative" && args.empty()) {
    // Before Init there is no placement to destroy, and the call still counts as handled.
    if (!nativeId_.empty()) adsdk::SimulatedAdSdk::Shared()->DestroyNative(nativeId_);
    return JavaValue{};
  }
  return std::nullopt;
}

void TopOnNativePlugin::Load(const std::string& position, const int* box) {
  if (nativeId_.empty()) {
    engine::Log::Warning("TopOnNativePlugin: load at \"" + position + "\" before Init; ignored");
    return;
  }
  std::optional<adsdk::SimulatedAdSdk::NativePlacement> autoShow;
  // Reorders the box to left, top, width, height: arguments 600, 400, 1000, 60, 1 become {60,
  // 1000, 600, 400} with style 1. Without a box, autoShow stays empty.
  if (box) autoShow = adsdk::SimulatedAdSdk::NativePlacement{{box[3], box[2], box[0], box[1]}, box[4]};
  // The load keeps its own pointer to the listener, so one set later does not receive this load's
  // result.
  std::shared_ptr<engine::JavaProxy> listener = listener_;
  adsdk::SimulatedAdSdk::Shared()->LoadNative(nativeId_, autoShow, [listener](bool loaded) {
    if (listener) listener->Invoke("onNativeLoadOver", {loaded});
  });
}

}  // namespace OrvoGames::ad
