#pragma once
// NativeAdPlugin: asks the Java side's native-ad plugin to lay a native ad
// over a box of the game's interface (the finish screen's ad area), and to
// destroy it and start the next load when the screen closes. Load results
// come back through NativeAdListener and reach isADReady on the main
// thread. One instance, made on first use; main thread only.

#include <memory>
#include <optional>
#include <string>

#include "ads/native_ad_box.h"
#include "engine/bridge/java_object.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace OrvoGames::ad {

// Handed to the Java side as its "cn.orvo.plugin.TopOnNativeListener".
class NativeAdListener : public engine::JavaProxy {
 public:
  static constexpr const char* kJavaInterface = "cn.orvo.plugin.TopOnNativeListener";
  NativeAdListener() : engine::JavaProxy(kJavaInterface) {}
  // Any thread; the result is applied on the main thread.
  void onNativeLoadOver(bool isSuccessed);
  std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

class NativeAdPlugin {
 public:
  static constexpr const char* kPluginClass = "cn.orvo.plugin.TopOnNativePlugin";

  static NativeAdPlugin& GetInstance();
  // Forgets the instance (tests); the next GetInstance makes a new one.
  static void ResetInstance();

  void InitSDK(const std::string& appid, const std::string& appKey, const std::string& nativeId);
  // Shows a native ad over an interface rectangle; without `canvas`, the
  // nearest canvas above the rectangle's parent gives the scale.
  void ShowNativeByRect(const engine::RectTransform* rect, int bound, int style, const std::string& position,
                        const engine::Canvas* canvas);
  // The same for an area already in screen terms (see native_ad_box.h).
  void ShowNativeByArea(const NativeAdArea& area, int bound, int style, const std::string& position);
  void ShowNativeBySize(int width, int height, int top, int left, int style, const std::string& position);
  void HideNative();
  void LoadNative(const std::string& position);
  void DestroyNative();
  bool IsAdReady() const { return isADReady; }

  // The Java class and the plugin object its "getInstance" returned.
  static inline std::string nativePlugin = kPluginClass;
  std::shared_ptr<engine::JavaObject> nativeInstance;
  bool isInit = false;
  bool isADReady = false;

 private:
  NativeAdPlugin();
};

}  // namespace OrvoGames::ad
