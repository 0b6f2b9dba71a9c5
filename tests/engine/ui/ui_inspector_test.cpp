// The layout checks over an interface snapshot: what a player would call a
// broken layout, and what they would not.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_inspector.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using engine::UiSnapshot;
using engine::UiWidgetInfo;

// Fills a text widget by hand, so the check can run on a made-up snapshot without a canvas or a
// frame. Positions are in pixels from the top edge downward, which is why a text at y -20 counts
// as above the top.
UiWidgetInfo TextAt(const std::string& text, float x, float y, float w, float h) {
  UiWidgetInfo t;
  t.path = "c/" + text;
  t.kind = "text";
  t.text = text;
  t.x = x, t.y = y, t.width = w, t.height = h;
  return t;
}

// The alpha decides whether the image counts as a cover: at 0.6 it hides the text listed before
// it, at 0.3 that text still counts as visible and overlapping.
UiWidgetInfo ImageAt(float x, float y, float w, float h, float alpha) {
  UiWidgetInfo i;
  i.path = "c/image";
  i.kind = "image";
  i.x = x, i.y = y, i.width = w, i.height = h;
  i.alpha = alpha;
  return i;
}

// The order of the widgets matters, as a later one lies over an earlier one. In numbers: the text
// at x 900 ends at 1000, past the 960 pixel screen; the overlapping pair shares 60 x 20 pixels;
// the touching pair shares one row, since the first ends at y 40 and the second starts at 39, and
// that much is tolerated.
TEST(UiLayoutCheck, FindsTextsOffScreenOverlappingOrInTheWrongScript) {
  const struct {
    const char* what;
    std::vector<UiWidgetInfo> widgets;
    bool wideScript;
    size_t problems;
  } cases[] = {
      {"apart", {TextAt("a", 10, 10, 100, 30), TextAt("b", 10, 50, 100, 30)}, false, 0},
      {"off the right edge", {TextAt("a", 900, 10, 100, 30)}, false, 1},
      {"above the top", {TextAt("a", 10, -20, 100, 30)}, false, 1},
      {"overlapping", {TextAt("a", 10, 10, 100, 30), TextAt("b", 50, 20, 100, 30)}, false, 1},
      {"touching by a pixel", {TextAt("a", 10, 10, 100, 30), TextAt("b", 10, 39, 100, 30)}, false, 0},
      {"under a panel",
       {TextAt("a", 10, 10, 100, 30), ImageAt(0, 0, 960, 540, 0.6f), TextAt("b", 50, 20, 100, 30)},
       false,
       0},
      {"under a faint veil",
       {TextAt("a", 10, 10, 100, 30), ImageAt(0, 0, 960, 540, 0.3f), TextAt("b", 50, 20, 100, 30)},
       false,
       1},
      {"Chinese in English", {TextAt("完成度", 10, 10, 100, 30)}, false, 1},
      {"Japanese in English", {TextAt("スコア", 10, 10, 100, 30)}, false, 1},
      {"Chinese in Chinese", {TextAt("完成度", 10, 10, 100, 30)}, true, 0},
      {"the currency sign", {TextAt("12.5元", 10, 10, 100, 30)}, false, 0},
      {"Cyrillic", {TextAt("Уровень", 10, 10, 100, 30)}, false, 0},
  };
  for (const auto& c : cases) {
    UiSnapshot snap;
    snap.screenWidth = 960;
    snap.screenHeight = 540;
    snap.widgets = c.widgets;
    engine::LayoutCheck check;
    check.wideScript = c.wideScript;
    EXPECT_EQ(engine::FindLayoutProblems(snap, check).size(), c.problems) << c.what;
  }
  UiSnapshot snap;
  snap.screenWidth = 960;
  snap.screenHeight = 540;
  snap.widgets = {TextAt("日本語", 10, 10, 100, 30)};
  engine::LayoutCheck check;
  // The callback is handed the widget and returns true to accept its wide characters. Here it goes
  // by the exact text.
  check.allowWide = [](const UiWidgetInfo& w) { return w.text == "日本語"; };
  EXPECT_TRUE(engine::FindLayoutProblems(snap, check).empty()) << "a text let through by the caller";
}

TEST_F(UiTest, TheInspectorListsWhatIsDrawnWhereItIsDrawn) {
  engine::Device::SetScreenSize(540, 960);  // half the reference size
  MakeCanvas();
  engine::GameObject* label = engine::GameObject::Create("label", canvasObject->transform());
  engine::RectTransform::Of(*label)->Place({0.5f, 0.5f}, {400, 100}, {0, 0});
  auto* text = label->AddComponent<engine::Text>(std::string("abcd"));
  text->SetFontSize(40);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  engine::GameObject* hidden = engine::GameObject::Create("hidden", canvasObject->transform());
  hidden->AddComponent<engine::Text>(std::string("not shown"));
  hidden->SetActive(false);
  Frame();
  const UiSnapshot snap = engine::InspectUi();
  EXPECT_EQ(snap.screenWidth, 540);
  const UiWidgetInfo* found = nullptr;
  // The pointer aims into snap.widgets, so the snapshot must stay alive and unchanged while it is
  // in use.
  for (const UiWidgetInfo& w : snap.widgets) {
    EXPECT_NE(w.text, "not shown");
    if (w.text == "abcd") found = &w;
  }
  // An ASSERT, because going on with a null pointer would crash the lines below.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->kind, "text");
  // Four characters of 20 reference pixels, centred, at half scale: 40 x 25 pixels around the middle.
  EXPECT_NEAR(found->width, 40.0f, 0.5f);
  // The 25 pixels are 50 reference pixels at scale 0.5, which is 1.25 times the font size of 40.
  EXPECT_NEAR(found->height, 25.0f, 0.5f);
  EXPECT_NEAR(found->x + found->width * 0.5f, 270.0f, 0.5f);
  EXPECT_NEAR(found->y + found->height * 0.5f, 480.0f, 0.5f);
  // The snapshot reports the font size in screen pixels: 40 reference pixels at scale 0.5 are 20.
  EXPECT_NEAR(found->fontSize, 20.0f, 0.01f);
  EXPECT_FALSE(found->clipped);
}

}  // namespace
}  // namespace uitest
