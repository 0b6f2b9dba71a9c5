/*
 * Requests, positions and removes the native ad shown over an interface rectangle. ShowOverRect
 * measures the rectangle with AreaOf, ShowOverArea converts the result to pixels, and ShowInBox
 * sends the load request; each passes its output straight to the next. Hide removes the ad and
 * requests another without a box. Load results arrive in OnLoadResult, which updates the ready
 * flag on the main thread. Init has to come first, as it sets both the flag and the placement id
 * that the requests test.
 */
#include "ads/native_ads.h"

#include <memory>

#include "ads/main_thread_hop.h"
#include "ads/sdk/ad_platform.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace ringfall::ads {
namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::unique_ptr<NativeAds>& InstanceSlot() {
  static std::unique_ptr<NativeAds> instance;
  return instance;
}

constexpr const char* kNotInit = "NativeAds: not initialised; native ads are off";

}  // namespace

// Plain new is used because the constructor is private, which std::make_unique could not reach.
// There is no locking, so calls must stay on one thread.
NativeAds& NativeAds::Instance() {
  if (!InstanceSlot()) InstanceSlot().reset(new NativeAds());
  return *InstanceSlot();
}

void NativeAds::ResetInstance() { InstanceSlot().reset(); }

void NativeAds::Init(const std::string& appid, const std::string& appKey, const std::string& nativeId) {
  (void)appKey;  // a secret: kept out of every log line
  nativeId_ = nativeId;
  engine::Log::Info("Native ads: app " + appid + ", placement " + nativeId_);
  initialised = true;
}

// Touches no instance state, so it works before Init and lets a caller measure a rectangle without
// showing an ad. The error text is a fragment that ShowOverRect completes in its log line.
tl::expected<NativeAdArea, std::string> NativeAds::AreaOf(const engine::RectTransform* rect,
                                                          const engine::Canvas* canvas) {
  if (!rect || !rect->gameObject()) return tl::unexpected(std::string("no rectangle"));
  engine::GameObject& go = *rect->gameObject();
  if (!canvas) {
    const engine::Transform* parent = go.transform()->parent();
    canvas = parent ? parent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
  }
  engine::UiNodeFrame frame;
  // The frame is read only after FrameOf has returned true; a missing canvas skips that call
  // altogether.
  if (!canvas || !engine::FrameOf(go, frame)) return tl::unexpected(std::string("the rectangle is under no canvas"));
  // Interface canvases are drawn straight over the screen: the pivot's place
  // in screen pixels is the rectangle's position.
  const engine::UiRect box = rect->rect();
  // The position is already in screen pixels but the size is not, which is why the canvas scale
  // travels with it.
  return NativeAdArea{frame.toScreen.Apply({0.0f, 0.0f}), box.width, box.height, canvas->scaleFactor()};
}

void NativeAds::ShowOverRect(const engine::RectTransform* rect, int bound, int style, const std::string& position,
                             const engine::Canvas* canvas) {
  const auto area = AreaOf(rect, canvas);
  if (!area) {
    engine::Log::Error("ShowNativeByRect: " + area.error() + "; native ad not shown");
    return;
  }
  ShowOverArea(*area, bound, style, position);
}

void NativeAds::ShowOverArea(const NativeAdArea& area, int bound, int style, const std::string& position) {
  const int widthPx = engine::Device::screenWidth();
  const int heightPx = engine::Device::screenHeight();
  const NativeAdBox box = NativeBoxFor(area, widthPx, heightPx, bound);
  if (box.offScreen) engine::Log::Error("原生的播放位置可能有误！请及时修复");
  ShowInBox(box.width, box.height, box.top, box.left, style, position);
  // Adding bound back logs the size before the inset: a 900-wide area with bound 10 is requested
  // as 890 and logged here as 900.
  engine::Log::Info("ShowNativeByRect top:" + std::to_string(box.top) + " left:" + std::to_string(box.left) +
                    " w:" + std::to_string(box.width + bound) + " h:" + std::to_string(box.height + bound) + " p:(" +
                    std::to_string(area.screenPosition.x) + ", " + std::to_string(area.screenPosition.y) + ")");
}

// The one step of the show path that tests initialised, so the rectangle and area entry points are
// covered by it too.
void NativeAds::ShowInBox(int width, int height, int top, int left, int style, const std::string& position) {
  if (!initialised) {
    engine::Log::Info(kNotInit);
    return;
  }
  if (!nativeId_.empty()) {
    // Giving a placement asks for the ad in this box, where Load passes nullopt. The callback is a
    // static member, so the platform holds no pointer to the instance.
    sdk::CurrentAdPlatform()->LoadNative(nativeId_, sdk::NativePlacement{{left, top, width, height}, style},
                                         OnLoadResult);
  } else {
    engine::Log::Warning("Native ad at \"" + position + "\": no native placement; ignored");
  }
  engine::Log::Info("Native ad requested at " + position + ": " + std::to_string(width) + "x" + std::to_string(height) +
                    " top " + std::to_string(top) + " left " + std::to_string(left));
}

void NativeAds::Hide() {
  if (!initialised) {
    engine::Log::Info(kNotInit);
    return;
  }
  // Keep this order: Load reuses the id that Destroy acts on, so destroying second would hit the
  // placement just requested.
  Destroy();
  Load("");
}

void NativeAds::Load(const std::string& position) {
  if (!nativeId_.empty()) {
    sdk::CurrentAdPlatform()->LoadNative(nativeId_, std::nullopt, OnLoadResult);
  } else {
    engine::Log::Warning("Native ad load at \"" + position + "\": no native placement; ignored");
  }
  engine::Log::Info("Native ad load requested at \"" + position + "\"");
}

void NativeAds::Destroy() {
  if (!nativeId_.empty()) sdk::CurrentAdPlatform()->DestroyNative(nativeId_);
  // Cleared even with an empty id, so IsReady reports false after a Destroy whatever the setup.
  ready = false;
}

// If the instance was reset before the lambda runs, Instance() makes a new one and the result
// lands there.
void NativeAds::OnLoadResult(bool loaded) {
  RunOnMainThread([loaded] {
    NativeAds::Instance().ready = loaded;
    engine::Log::Info(loaded ? "原生广告加载成功！" : "原生广告加载失败！");
  });
}

}  // namespace ringfall::ads
