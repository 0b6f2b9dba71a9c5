/*
 * Follows a native ad from an area on the finish screen to the pixel box given to the SDK.
 * NativeBoxFor does the arithmetic alone, NativeAds requests the load and shows the result, and
 * RoundAds finds the area and passes it on. A show starts a load and the ad appears when that load
 * reports; Hide destroys the ad and at once loads the next. NativeAds is one shared instance, so a
 * test that starts over has to reset it as well as the engine and the SDK.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ads/ad_manager.h"
#include "ads/native_ad_box.h"
#include "ads/native_ads.h"
#include "ads/round_ads.h"
#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::NativeAdArea;
using ringfall::ads::NativeAdBox;
using ringfall::ads::NativeAds;
using ringfall::ads::NativeBoxFor;

TEST(NativeAdBoxTest, AreasBecomePixelBoxes) {
  struct Case {
    NativeAdArea area;
    // A bound moves the left and top edges inward and leaves the other two alone: with 10, left
    // 240 and width 600 become 250 and 590, so the right edge stays at 840.
    int bound;
    NativeAdBox expected;
  };
  // The expected values are width, height, top, left and the off-screen flag. The area's y grows
  // upward and the box's top is counted downward, so the first case gives top 1920 - 960 - 150 =
  // 810 and left 1080 - 540 - 300 = 240.
  const Case cases[] = {
      {{{540, 960}, 600, 300, 1}, 0, {600, 300, 810, 240, false}},
      {{{540, 960}, 600, 300, 1}, 10, {590, 290, 820, 250, false}},
      // Left is measured from the right edge: 1080 - 300 - 300.
      {{{300, 960}, 600, 300, 1}, 0, {600, 300, 810, 480, false}},
      // Canvas units scale to pixels; odd sizes halve with truncation.
      {{{540, 960}, 300.5f, 150.7f, 2}, 0, {601, 301, 810, 240, false}},
      {{{1200, 960}, 600, 300, 1}, 0, {600, 300, 810, -420, true}},
      {{{540, -2000}, 600, 300, 1}, 0, {600, 300, 3770, 240, true}},
  };
  // An off-screen box keeps its computed numbers and only raises the flag: x = 1200 gives left
  // 1080 - 1200 - 300 = -420, and y = -2000 gives top 1920 + 2000 - 150 = 3770.
  for (const Case& c : cases) {
    EXPECT_EQ(NativeBoxFor(c.area, 1080, 1920, c.bound), c.expected)
        << c.area.screenPosition.x << "," << c.area.screenPosition.y << " bound " << c.bound;
  }
}

TEST(NativeAdBoxTest, AbsurdInputDoesNotOverflow) {
  // Converting a float that does not fit into an int is undefined in C++, so such values must be
  // limited first. The bound is the largest 32-bit int, which would overflow in a plain int
  // addition.
  const NativeAdBox box = NativeBoxFor({{1e30f, -1e30f}, 1e30f, 1e30f, 1e10f}, 1080, 1920, 2147483647);
  EXPECT_TRUE(box.offScreen);
  // NaN has no integer value either and must come out as a width of 0.
  const NativeAdBox nan = NativeBoxFor({{0, 0}, std::nanf(""), 10, 1}, 1080, 1920, 0);
  EXPECT_EQ(nan.width, 0);
}

class NativeAdTest : public AdsTest {
 protected:
  void InitAds() { ringfall::ads::AdManager::Instance()->InitAd({MediationConfig()}, GameConfig(0)); }
};

TEST_F(NativeAdTest, TheFinishScreenShowsANativeAdInItsArea) {
  InitAds();
  NativeAds& plugin = NativeAds::Instance();
  ASSERT_TRUE(plugin.initialised);
  plugin.ShowOverArea({{540, 960}, 600, 300, 1}, 0, 0, "GameOver");
  // The show has only requested a load, so nothing is ready until the SDK reports.
  EXPECT_FALSE(plugin.IsReady());
  Run(1.1);
  EXPECT_TRUE(plugin.IsReady());
  const auto view = sdk->Native(kNative);
  EXPECT_TRUE(view.visible);
  // The SDK's rectangle puts left and top first, so the box with top 810 and left 240 arrives as
  // 240, 810.
  EXPECT_EQ(view.box, (ringfall::ads::sdk::PixelRect{240, 810, 600, 300}));
}

TEST_F(NativeAdTest, ClosingTheFinishScreenDestroysTheAdAndLoadsTheNext) {
  InitAds();
  NativeAds& plugin = NativeAds::Instance();
  plugin.ShowOverArea({{540, 960}, 600, 300, 1}, 0, 0, "GameOver");
  Run(1.1);
  ASSERT_TRUE(plugin.IsReady());
  // Capture starts after the first load, so the count below covers only the load that Hide
  // requests.
  engine::LogCapture logs;
  plugin.Hide();
  EXPECT_FALSE(plugin.IsReady());
  EXPECT_FALSE(sdk->Native(kNative).visible);
  // Goes from 1 to 2 before any frame has run.
  EXPECT_EQ(sdk->Stats(kNative).loads, 2);
  EXPECT_EQ(logs.Count(engine::LogType::Info, "Native ad load requested at \"\""), 1);
  Run(1.1);
  EXPECT_TRUE(plugin.IsReady());
  EXPECT_FALSE(sdk->Native(kNative).visible);  // loaded, waiting for the next finish screen
}

TEST_F(NativeAdTest, AFailedLoadLeavesTheAdNotReady) {
  sdk->Placement(kNative).fillRate = 0.0;
  InitAds();
  engine::LogCapture logs;
  NativeAds::Instance().ShowOverArea({{540, 960}, 600, 300, 1}, 0, 0, "GameOver");
  Run(1.1);
  EXPECT_FALSE(NativeAds::Instance().IsReady());
  EXPECT_EQ(logs.Count(engine::LogType::Info, "原生广告加载失败！"), 1);
}

TEST_F(NativeAdTest, WithNativeAdsOffShowAndHideOnlyLog) {
  auto config = MediationConfig();
  config.enableNative = false;
  ringfall::ads::AdManager::Instance()->InitAd({config}, GameConfig(0));
  engine::LogCapture logs;
  NativeAds& plugin = NativeAds::Instance();
  plugin.ShowOverArea({{540, 960}, 600, 300, 1}, 0, 0, "GameOver");
  plugin.Hide();
  Run(1.1);
  // One line from the show and one from the hide.
  EXPECT_EQ(logs.Count(engine::LogType::Info, "not initialised"), 2);
  EXPECT_EQ(sdk->Stats(kNative).loads, 0);
}

TEST_F(NativeAdTest, AnAreaOffTheScreenIsLoggedAndStillRequested) {
  InitAds();
  engine::LogCapture logs;
  NativeAds::Instance().ShowOverArea({{2000, 960}, 600, 300, 1}, 0, 0, "GameOver");
  EXPECT_EQ(logs.Count(engine::LogType::Error, "原生的播放位置可能有误！请及时修复"), 1);
  Run(1.1);
  // The box is passed on without being moved back onto the screen: left is 1080 - 2000 - 300 =
  // -1220.
  EXPECT_EQ(sdk->Native(kNative).box, (ringfall::ads::sdk::PixelRect{-1220, 810, 600, 300}));
}

// The finish screen's ad area on a canvas scaled to the screen.
class NativeAdRectTest : public NativeAdTest {
 protected:
  // Nests the area in a menu that stretches over the whole canvas, so its centre anchor is the
  // centre of the screen. The offset moves it from there in canvas units, with y upward.
  engine::GameObject* BuildFinishScreen(engine::Vector2 offset) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::RectTransform::Of(*canvas);
    engine::GameObject* finish = engine::GameObject::Create("finishMenu", canvas->transform());
    engine::RectTransform::Of(*finish)->Stretch();
    engine::GameObject* area = engine::GameObject::Create("ADRect", finish->transform());
    engine::RectTransform::Of(*area)->Place({0.5f, 0.5f}, {600, 300}, offset);
    return area;
  }
};

TEST_F(NativeAdRectTest, TheAreaIsMeasuredOnTheScreen) {
  struct Case {
    int screenW, screenH;
    engine::Vector2 offset;
    ringfall::ads::sdk::PixelRect expected;  // x = left, y = top
  };
  // On the half-size screen 600 x 300 units become 300 x 150 px, so left is 540 - 270 - 150 = 120
  // and top is 960 - 480 - 75 = 405. Moving the area up by 300 in the last case takes top from 810
  // to 510.
  const Case cases[] = {
      {1080, 1920, {0, 0}, {240, 810, 600, 300}},
      {540, 960, {0, 0}, {120, 405, 300, 150}},       // half the reference size
      {1080, 1920, {-240, 0}, {480, 810, 600, 300}},  // off centre: left from the right edge
      {1080, 1920, {0, 300}, {240, 510, 600, 300}},
  };
  for (const Case& c : cases) {
    // Each case starts from nothing. The screen size is set after the reset and before the canvas
    // is built, because the area is measured against it.
    engine::Engine::Reset();
    sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(sdk->Settings());
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    NativeAds::ResetInstance();
    engine::Device::SetScreenSize(c.screenW, c.screenH);
    InitAds();
    engine::GameObject* area = BuildFinishScreen(c.offset);
    // RoundAds is given a function that returns the area, not the area itself.
    ringfall::ads::RoundAds ads([area] { return area; });
    ads.ShowNative("GameOver");
    Run(1.1);
    EXPECT_EQ(sdk->Native(kNative).box, c.expected) << c.screenW << " " << c.offset.x << "," << c.offset.y;
    EXPECT_TRUE(sdk->Native(kNative).visible);
    ads.HideNative();
    EXPECT_FALSE(sdk->Native(kNative).visible);
  }
}

TEST_F(NativeAdRectTest, AnAreaUnderNoCanvasIsRefused) {
  InitAds();
  engine::GameObject* loose = engine::GameObject::Create("ADRect");
  engine::RectTransform::Of(*loose)->SetSize({600, 300});
  engine::LogCapture logs;
  // A rectangle under no canvas and a null one are both logged as errors, while a RoundAds with no
  // area function only warns. None of the three reaches the SDK.
  NativeAds::Instance().ShowOverRect(engine::RectTransform::Of(*loose), 0, 0, "GameOver", nullptr);
  NativeAds::Instance().ShowOverRect(nullptr, 0, 0, "GameOver", nullptr);
  ringfall::ads::RoundAds({}).ShowNative("GameOver");
  EXPECT_EQ(logs.Count(engine::LogType::Error, "ShowNativeByRect"), 2);
  EXPECT_EQ(logs.Count(engine::LogType::Warning, "no ad area"), 1);
  EXPECT_EQ(sdk->Stats(kNative).loads, 0);
  const auto none = NativeAds::AreaOf(engine::RectTransform::Of(*loose), nullptr);
  // Fatal, because the error text can be read only when there is no area.
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "the rectangle is under no canvas");
  EXPECT_EQ(NativeAds::AreaOf(nullptr, nullptr).error(), "no rectangle");
}

}  // namespace
}  // namespace adstest
