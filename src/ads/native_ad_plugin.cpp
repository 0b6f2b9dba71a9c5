/*
 * Places a native ad over part of the interface and tracks whether a load succeeded. A show
 * request narrows in steps: a rectangle becomes a screen area, the area a pixel box, and the box a
 * load request to the ad platform; callers may enter at each level. The platform answers through a
 * static callback, which moves to the main thread before touching the shared instance. Until
 * InitSDK supplies a placement id, no request reaches the platform.
 */
#include "ads/native_ad_plugin.h"

#include <memory>

#include "ads/main_thread_hop.h"
#include "ads/sdk/ad_platform.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace OrvoGames::ad {
namespace {

// Held by pointer so that ResetInstance can destroy the object; references taken from GetInstance
// before that dangle afterwards.
std::unique_ptr<NativeAdPlugin>& slot() {
  static std::unique_ptr<NativeAdPlugin> instance;
  return instance;
}

constexpr const char* kNotInit = "NativeAdPlugin is not initialised; native ads are off";

}  // namespace

NativeAdPlugin& NativeAdPlugin::GetInstance() {
  if (!slot()) slot().reset(new NativeAdPlugin());
  return *slot();
}

void NativeAdPlugin::ResetInstance() { slot().reset(); }

// Stores the placement id and opens the isInit gate; it starts no load itself. An empty id is
// accepted, and later requests then end in a warning.
void NativeAdPlugin::InitSDK(const std::string& appid, const std::string& appKey, const std::string& nativeId) {
  (void)appKey;  // a secret: kept out of every log line
  nativeId_ = nativeId;
  engine::Log::Info("Native ads: app " + appid + ", placement " + nativeId_);
  isInit = true;
}

void NativeAdPlugin::ShowNativeByRect(const engine::RectTransform* rect, int bound, int style,
                                      const std::string& position, const engine::Canvas* canvas) {
  if (!rect || !rect->gameObject()) {
    engine::Log::Error("ShowNativeByRect: no rectangle; native ad not shown");
    return;
  }
  engine::GameObject& go = *rect->gameObject();
  // The search starts at the parent, so a canvas on the rectangle's own object is not considered.
  // A root object has no parent and ends in the error below.
  if (!canvas) {
    const engine::Transform* parent = go.transform()->parent();
    canvas = parent ? parent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
  }
  engine::UiNodeFrame frame;
  if (!canvas || !engine::FrameOf(go, frame)) {
    engine::Log::Error("ShowNativeByRect: the rectangle is under no canvas; native ad not shown");
    return;
  }
  // Interface canvases are drawn straight over the screen: the pivot's place
  // in screen pixels is the rectangle's position.
  const engine::UiRect box = rect->rect();
  // The size is still in canvas units; NativeBoxFor applies the scale, so 400 wide at factor 1.5
  // becomes 600 pixels.
  ShowNativeByArea({frame.toScreen.Apply({0.0f, 0.0f}), box.width, box.height, canvas->scaleFactor()}, bound, style,
                   position);
}

void NativeAdPlugin::ShowNativeByArea(const NativeAdArea& area, int bound, int style, const std::string& position) {
  const int W = engine::Device::screenWidth();
  const int H = engine::Device::screenHeight();
  const NativeAdBox box = NativeBoxFor(area, W, H, bound);
  // A suspect position is only reported; the ad is still requested.
  if (box.offScreen) engine::Log::Error("原生的播放位置可能有误！请及时修复");
  ShowNativeBySize(box.width, box.height, box.top, box.left, style, position);
  engine::Log::Info("ShowNativeByRect top:" + std::to_string(box.top) + " left:" + std::to_string(box.left) +
                    " w:" + std::to_string(box.width + bound) + " h:" + std::to_string(box.height + bound) +
                    " p:(" + std::to_string(area.screenPosition.x) + ", " + std::to_string(area.screenPosition.y) +
                    ")");
}

void NativeAdPlugin::ShowNativeBySize(int width, int height, int top, int left, int style,
                                      const std::string& position) {
  if (!isInit) {
    engine::Log::Info(kNotInit);
    return;
  }
  if (!nativeId_.empty()) {
    // The placement lists left, top, width, height, unlike this method's parameters. All are ints,
    // so a swapped pair would still compile.
    adsdk::CurrentAdPlatform()->LoadNative(nativeId_, adsdk::NativePlacement{{left, top, width, height}, style},
                                           OnLoadOver);
  } else {
    engine::Log::Warning("Native ad at \"" + position + "\": no native placement; ignored");
  }
  engine::Log::Info("Native ad requested at " + position + ": " + std::to_string(width) + "x" +
                    std::to_string(height) + " top " + std::to_string(top) + " left " + std::to_string(left));
}

void NativeAdPlugin::HideNative() {
  if (!isInit) {
    engine::Log::Info(kNotInit);
    return;
  }
  // Destroying comes first because both calls use the same placement id, and because it clears
  // isADReady, which then stays false until the new load reports.
  DestroyNative();
  LoadNative("");
}

// Needs no isInit check, since the id is empty before InitSDK. Passing nullopt asks for a load
// without a box.
void NativeAdPlugin::LoadNative(const std::string& position) {
  if (!nativeId_.empty()) {
    adsdk::CurrentAdPlatform()->LoadNative(nativeId_, std::nullopt, OnLoadOver);
  } else {
    engine::Log::Warning("Native ad load at \"" + position + "\": no native placement; ignored");
  }
  engine::Log::Info("Native ad load requested at \"" + position + "\"");
}

void NativeAdPlugin::DestroyNative() {
  if (!nativeId_.empty()) adsdk::CurrentAdPlatform()->DestroyNative(nativeId_);
  isADReady = false;
}

// The instance is looked up inside the posted lambda, not here, because GetInstance creates it
// without a lock. Capturing only the bool also means a ResetInstance in between leaves no stale
// pointer.
void NativeAdPlugin::OnLoadOver(bool loaded) {
  RunOnMainThread([loaded] {
    NativeAdPlugin::GetInstance().isADReady = loaded;
    engine::Log::Info(loaded ? "原生广告加载成功！" : "原生广告加载失败！");
  });
}

}  // namespace OrvoGames::ad
