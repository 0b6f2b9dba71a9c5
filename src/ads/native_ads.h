#pragma once
// NativeAds: asks the ad platform to lay a native ad over a box of the
// game's interface (the finish screen's ad area), and to destroy it and
// start the next load when the screen closes. Each load's result comes back
// on the platform's thread and reaches ready on the main thread. One
// instance, made on first use; main thread only.

#include <string>
#include <tl/expected.hpp>

#include "ads/native_ad_box.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace ringfall::ads {

class NativeAds {
 public:
  static NativeAds& Instance();
  // Forgets the instance (tests); the next Instance() makes a new one.
  static void ResetInstance();

  void Init(const std::string& appid, const std::string& appKey, const std::string& nativeId);
  // Shows a native ad over an interface rectangle; without `canvas`, the
  // nearest canvas above the rectangle's parent gives the scale.
  void ShowOverRect(const engine::RectTransform* rect, int bound, int style, const std::string& position,
                    const engine::Canvas* canvas);
  // The same for an area already in screen terms (see native_ad_box.h).
  void ShowOverArea(const NativeAdArea& area, int bound, int style, const std::string& position);
  // The screen area of an interface rectangle (the canvas as above), or why
  // there is none.
  static tl::expected<NativeAdArea, std::string> AreaOf(const engine::RectTransform* rect,
                                                        const engine::Canvas* canvas);
  void ShowInBox(int width, int height, int top, int left, int style, const std::string& position);
  void Hide();
  void Load(const std::string& position);
  void Destroy();
  bool IsReady() const { return ready; }
  // A load's result, from the platform's thread (any thread): applied to
  // ready on the main thread.
  static void OnLoadResult(bool loaded);

  bool initialised = false;
  bool ready = false;

 private:
  NativeAds() = default;

  std::string nativeId_;  // the native placement, from Init
};

}  // namespace ringfall::ads
