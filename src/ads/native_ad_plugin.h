#pragma once
// NativeAdPlugin: asks the ad platform to lay a native ad over a box of the
// game's interface (the finish screen's ad area), and to destroy it and
// start the next load when the screen closes. Each load's result comes back
// on the platform's thread and reaches isADReady on the main thread. One
// instance, made on first use; main thread only.

#include <string>

#include "ads/native_ad_box.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace OrvoGames::ad {

class NativeAdPlugin {
 public:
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
  // A load's result, from the platform's thread (any thread): applied to
  // isADReady on the main thread.
  static void OnLoadOver(bool loaded);

  bool isInit = false;
  bool isADReady = false;

 private:
  NativeAdPlugin() = default;

  std::string nativeId_;  // the native placement, from InitSDK
};

}  // namespace OrvoGames::ad
