/*
 * Checks the arithmetic that turns canvas settings and layout boxes into screen pixels. The scaler
 * tests compare the scale factor and the canvas size for several screens; the box tests set
 * anchors, pivot, size and position, then read the result through ScreenBox. Expected boxes have
 * their origin at the lower left, and on the 1080x1920 screen the canvas centre is at (540, 960).
 * The checks read right after a change, with no engine frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log_capture.h"
#include "engine/math/quaternion.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

// Holds only the expected scale, because the canvas size follows from it: the screen size divided
// by the scale.
struct ScaleCase {
  int screenW, screenH;
  float match;
  float expected;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// The canvas must cover the screen exactly once scaled. On a 540x960 screen with scale 0.5 its
// rect is therefore 1080x1920 reference pixels.
TEST_P(CanvasScaleTest, ScalesReferencePixelsToTheScreen) {
  const ScaleCase c = GetParam();
  Device::SetScreenSize(c.screenW, c.screenH);
  Canvas* canvas = MakeCanvas(c.match);
  EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
  EXPECT_NEAR(canvas->rect().width, c.screenW / c.expected, 1e-2f);
  EXPECT_NEAR(canvas->rect().height, c.screenH / c.expected, 1e-2f);
}

// The last two rows tell a blend in log space from a plain average. A 2160x1920 screen has the
// ratios 2 and 1, which blend to the square root of 2, where an average gives 1.5. A 2160x960
// screen has 2 and 0.5, which cancel out to 1, where an average gives 1.25.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0.0f, 1.0f}, ScaleCase{540, 960, 0.0f, 0.5f},
                                           ScaleCase{540, 960, 1.0f, 0.5f},
                                           // A taller phone: matching the width keeps 1, the height 1.25.
                                           ScaleCase{1080, 2400, 0.0f, 1.0f}, ScaleCase{1080, 2400, 1.0f, 1.25f},
                                           // Twice as wide, as high: the blend is taken in log space.
                                           ScaleCase{2160, 1920, 0.5f, std::sqrt(2.0f)},
                                           ScaleCase{2160, 960, 0.5f, 1.0f}));

// Expand keeps the whole 1080x1920 reference box on screen in every window
// shape and follows the screen when it changes, without a new start.
TEST_F(UiTest, ExpandShowsTheWholeReferenceBoxInEveryWindowShape) {
  // The expected scale is the smaller of w / 1080 and h / 1920. For 960x540 these are 0.889 and
  // 0.28125; taking 0.28125 makes the canvas about 3413 x 1920, so the reference height just fits
  // and the width has room to spare.
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{540, 960, 0.5f},
               {960, 540, 540.0f / 1920.0f},
               {1920, 1080, 1080.0f / 1920.0f},
               {768, 1024, 1024.0f / 1920.0f},
               {2560, 1080, 1080.0f / 1920.0f},
               {1080, 2400, 1.0f}};
  Canvas* canvas = MakeCanvas(0.0f);
  // With the match of 0 alone the scale would follow the width and cut off the reference height on
  // wide windows. In this mode the match value does not decide the result.
  canvas->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  for (const Case& c : cases) {
    Device::SetScreenSize(c.w, c.h);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_GE(canvas->rect().width, 1080.0f - 0.01f) << c.w << "x" << c.h;
    EXPECT_GE(canvas->rect().height, 1920.0f - 0.01f) << c.w << "x" << c.h;
  }
}

TEST_F(UiTest, ScalerSettingsThatCannotWorkFallBackToOne) {
  Canvas* canvas = MakeCanvas();
  CanvasScaler* scaler = canvasObject->GetComponent<CanvasScaler>();
  // Opened before the first bad setting, so that the warnings counted at the end fall within it.
  LogCapture log;
  // A zero reference width would mean dividing the screen width by zero, hence the fallback to 1.
  scaler->referenceResolution = {0.0f, 1920.0f};
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2.0f;
  EXPECT_EQ(canvas->scaleFactor(), 2.0f);
  scaler->scaleFactor = -1.0f;
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  // Three reads but two warnings: the zero width and the negative factor give one each, the valid
  // factor of 2 between them gives none.
  EXPECT_EQ(log.Count(LogType::Warning, "CanvasScaler"), 2);
}

// Where a box ends up on screen (origin lower left).
UiRect ScreenBox(GameObject* go) {
  // Returns the upright bounds of the box after its transform, so a turned box reports the area it
  // covers and not its own sides. A failed lookup is recorded as a test failure but does not stop
  // the helper.
  UiNodeFrame frame;
  EXPECT_TRUE(FrameOf(*go, frame));
  return TransformBounds(frame.toScreen, frame.rect);
}

// Anchors are fractions of the parent, the pivot a fraction of the box itself, and the position
// leads from the anchor point to the pivot. For the top left corner case the anchor is (0, 1920);
// moving by (10, -20) puts the pivot, the box's own top left, at (10, 1900), so a height of 50
// gives a lower edge at 1850.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
  UiRect expected;  // screen pixels, origin lower left, on a 1080x1920 screen
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheBoxFromAnchorsPivotAndSize) {
  const LayoutCase c = GetParam();
  MakeCanvas();
  GameObject* go = GameObject::Create("box", canvasObject->transform());
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->sizeDelta = c.sizeDelta;
  rt->SetAnchoredPosition(c.position);
  const UiRect r = ScreenBox(go);
  EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
  EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
  EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
  EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
}

// The size is the span between the anchors plus sizeDelta. Stretched with margins: 1080 - 40 =
// 1040 by 1920 - 40 = 1880, leaving 20 pixels on each side. The top strip spans the full width and
// no height, so its height is the 200 alone, hanging down from 1920 to 1720. The tests are named
// by index because gtest accepts no spaces or commas in parameter names; the readable name appears
// in the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        LayoutCase{
            "centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, -50}, {540, 860, 200, 100}},
        LayoutCase{"top left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 1850, 100, 50}},
        LayoutCase{
            "bottom right, pivot bottom right", {1, 0}, {1, 0}, {1, 0}, {300, 120}, {-30, 40}, {750, 40, 300, 120}},
        LayoutCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 1040, 1880}},
        LayoutCase{"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 1720, 1080, 200}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(UiTest, ChildrenLayOutInsideTheirParentAndScaleWithTheScreen) {
  MakeCanvas();
  GameObject* panel = MakeBox("panel", canvasObject, {400, 400}, {100, 100});
  GameObject* child = GameObject::Create("child", panel->transform());
  RectTransform* rt = child->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = {0, 0};
  // Panel: centre (640, 1060), so it spans (440..840, 860..1260); the child its lower left quarter.
  EXPECT_EQ(ScreenBox(child), (UiRect{440, 860, 200, 200}));
  // The box follows the new screen size without a frame or a rebuild. The scale drops to 0.5, so
  // all four numbers halve.
  Device::SetScreenSize(540, 960);
  EXPECT_EQ(ScreenBox(child), (UiRect{220, 430, 100, 100}));
}

TEST_F(UiTest, AnObjectWithoutLayoutBoxStretchesOverItsParent) {
  MakeCanvas();
  GameObject* panel = MakeBox("panel", canvasObject, {400, 200});
  // Nothing gives this object a RectTransform. It takes over the panel's whole area, from (540 -
  // 200, 960 - 100) on, and passes it to its child, which can so still centre itself.
  GameObject* plain = GameObject::Create("plain", panel->transform());
  GameObject* inner = MakeBox("inner", plain, {100, 100}, {0, 0});
  EXPECT_EQ(ScreenBox(plain), (UiRect{340, 860, 400, 200}));
  EXPECT_EQ(ScreenBox(inner), (UiRect{490, 910, 100, 100}));
}

TEST_F(UiTest, ScaleAndRotationOfTheTransformApplyToTheBox) {
  MakeCanvas();
  GameObject* box = MakeBox("box", canvasObject, {200, 100});
  // Scaling works around the pivot, here the centre at (540, 960): 200 x 100 becomes 400 x 50 and
  // the lower left corner moves to (340, 935).
  box->transform()->SetLocalScale({2, 0.5f, 1});
  EXPECT_EQ(ScreenBox(box), (UiRect{340, 935, 400, 50}));
  box->transform()->SetLocalScale({1, 1, 1});
  // A quarter turn swaps width and height in the bounds. The check allows a small error because
  // the rotation goes through floating point.
  box->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  const UiRect r = ScreenBox(box);
  EXPECT_NEAR(r.width, 100, 1e-3f);
  EXPECT_NEAR(r.height, 200, 1e-3f);
}

TEST_F(UiTest, RectTransformHelpersKeepTheirPromises) {
  MakeCanvas();
  GameObject* panel = MakeBox("panel", canvasObject, {400, 300});
  GameObject* go = GameObject::Create("box", panel->transform());
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  // The rect is measured from the pivot, so a centred pivot in a 400 x 300 parent puts the corner
  // at (-200, -150).
  EXPECT_EQ(rt->rect(), (UiRect{-200, -150, 400, 300}));
  // SetSize sets the resulting size and leaves the anchors stretched. As the parent's 400 x 300 is
  // already in the span, sizeDelta has to become (-300, -250) to end at 100 x 50.
  rt->SetSize({100, 50});
  EXPECT_EQ(rt->rect().size(), (Vector2{100, 50}));
  EXPECT_EQ(rt->anchorMin, (Vector2{0, 0}));
  rt->SetAnchoredPosition({7, 9});
  // The two positions agree because the middle of the anchors, the box's pivot and the panel's
  // pivot are all centred.
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{7, 9, 0}));
  // A graphic brings its own layout box.
  GameObject* bare = GameObject::Create("bare", panel->transform());
  bare->AddComponent<Image>();
  EXPECT_NE(bare->GetComponent<RectTransform>(), nullptr);
}

TEST_F(UiTest, ScreenAndCanvasPointsConvertBothWays) {
  Device::SetScreenSize(540, 960);
  Canvas* canvas = MakeCanvas();
  // Canvas points count from the centre in reference pixels. At scale 0.5 the screen corner (0, 0)
  // is 270 and 480 pixels away from it, which gives (-540, -960).
  EXPECT_EQ(canvas->ScreenToCanvas({270, 480}), (Vector2{0, 0}));
  EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), (Vector2{-540, -960}));
  EXPECT_EQ(canvas->CanvasToScreenPoint({540, 960}), (Vector2{540, 960}));
}

}  // namespace
}  // namespace uitest
