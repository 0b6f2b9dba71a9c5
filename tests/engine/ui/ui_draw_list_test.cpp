/*
 * Checks the flat list of items that UiPainter produces from canvases: which graphics appear, in
 * what order, and with what rectangle, colour, fill and clip. Tests build a small tree with the
 * fixture's helpers, call Draw and read the items back. Layout coordinates have their origin in
 * the middle with y up, while items are in screen pixels from the top left with y down, so the
 * expected numbers carry that conversion. Item order is drawing order, so what comes later covers
 * what came before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

// Reduces a list to one string per item so that order can be compared in a single check. Plain
// rectangles get a marker, as they have no sprite. The text is copied into owned strings, so the
// result outlives a temporary list.
std::vector<std::string> Sprites(const UiDrawList& list) {
  std::vector<std::string> out;
  for (const UiDrawItem& i : list.items) out.emplace_back(i.kind == UiDrawKind::Rect ? "<rect>" : list.TextOf(i));
  return out;
}

TEST_F(UiTest, DrawsActiveEnabledGraphicsDepthFirstInSiblingOrder) {
  MakeCanvas();
  Image* back = MakeImage("back", canvasObject, {1080, 1920});
  back->sprite = "bg";
  Image* panel = MakeImage("panel", canvasObject, {400, 400});
  panel->sprite = "panel";
  MakeImage("icon", panel->gameObject(), {50, 50})->sprite = "icon";
  Image* hidden = MakeImage("hidden", canvasObject, {50, 50});
  hidden->sprite = "hidden";
  hidden->gameObject()->SetActive(false);
  Image* off = MakeImage("off", canvasObject, {50, 50});
  off->sprite = "off";
  off->SetEnabled(false);
  MakeImage("top", canvasObject, {50, 50})->sprite = "top";
  // The icon follows its parent and comes before the parent's next sibling. The inactive object
  // and the disabled component are both left out.
  EXPECT_EQ(Sprites(Draw()), (std::vector<std::string>{"bg", "panel", "icon", "top"}));

  // Moving a sibling changes the order; a later canvas draws over an earlier one.
  panel->transform()->SetAsLastSibling();
  GameObject* overlayRoot = GameObject::Create("Overlay");
  overlayRoot->AddComponent<RectTransform>();
  // The lower sorting order draws this canvas first, although it was created second.
  overlayRoot->AddComponent<Canvas>()->sortingOrder = -1;
  MakeImage("under", overlayRoot, {10, 10})->sprite = "under";
  EXPECT_EQ(Sprites(Draw()), (std::vector<std::string>{"under", "bg", "top", "panel", "icon"}));
}

TEST_F(UiTest, ItemsArePlacedInScreenPixelsFromTheTopLeft) {
  // The screen is half the canvas's 1080 x 1920 in both directions, so layout units become half as
  // many pixels.
  Device::SetScreenSize(540, 960);
  MakeCanvas();
  Image* img = MakeImage("img", canvasObject, {200, 100}, {0, 400});
  img->color = Color(1, 0, 0, 1);
  const UiDrawList list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  const UiDrawItem& item = list.items[0];
  // No sprite was set, so the item is a plain rectangle.
  EXPECT_EQ(item.kind, UiDrawKind::Rect);
  EXPECT_EQ(list.screenWidth, 540);
  // Half scale: 100x50 pixels, centre 200 px above the middle.
  EXPECT_EQ(item.rect, (UiRect{220, 255, 100, 50}));
  EXPECT_EQ(item.color, Color(1, 0, 0, 1));
  EXPECT_EQ(item.rotation, 0.0f);
  EXPECT_FALSE(item.flipX);
}

TEST_F(UiTest, RotationAndMirroringTravelWithTheItem) {
  MakeCanvas();
  Image* img = MakeImage("img", canvasObject, {200, 100});
  img->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  UiDrawList list = Draw();
  EXPECT_NEAR(list.items[0].rotation, 30.0f, 1e-3f);
  // The rectangle keeps its unrotated size and the angle travels separately. A bounding box at 30
  // degrees would be about 223 wide.
  EXPECT_NEAR(list.items[0].rect.width, 200.0f, 1e-3f);
  img->transform()->SetLocalRotation(Quaternion::identity());
  img->transform()->SetLocalScale({-1, 1, 1});
  list = Draw();
  // A negative x scale becomes a flag, and the width stays positive. The rectangle is the same as
  // for an unmirrored image: (1080 - 200) / 2 = 440 and (1920 - 100) / 2 = 910.
  EXPECT_TRUE(list.items[0].flipX);
  EXPECT_NEAR(list.items[0].rotation, 0.0f, 1e-3f);
  EXPECT_EQ(list.items[0].rect, (UiRect{440, 910, 200, 100}));
}

TEST_F(UiTest, ImagesCarryTheirSpriteAndFill) {
  MakeCanvas();
  Image* bar = MakeImage("bar", canvasObject, {600, 40});
  bar->sprite = "progress";
  bar->fillMethod = FillMethod::Radial360;
  bar->fillOrigin = FillOrigin::Top;
  bar->fillClockwise = false;
  bar->SetFillAmount(0.25f);
  UiDrawList list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, UiDrawKind::Image);
  EXPECT_EQ(list.TextOf(list.items[0]), "progress");
  EXPECT_EQ(list.items[0].fillMethod, FillMethod::Radial360);
  EXPECT_EQ(list.items[0].fillOrigin, FillOrigin::Top);
  EXPECT_FALSE(list.items[0].fillClockwise);
  EXPECT_EQ(list.items[0].fillAmount, 0.25f);
  // An empty fill draws nothing; the amount is kept in range.
  bar->SetFillAmount(0.0f);
  EXPECT_TRUE(Draw().items.empty());
  bar->SetFillAmount(7.0f);
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  // NaN fails every ordered comparison, so a clamp needs care to catch it; the expected result is
  // an empty fill.
  bar->SetFillAmount(0.0f / 0.0f);
  EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(UiTest, CanvasGroupAlphaFadesTheWholeSubtree) {
  MakeCanvas();
  Image* panel = MakeImage("panel", canvasObject, {400, 400});
  panel->color = Color(1, 1, 1, 0.5f);
  Image* icon = MakeImage("icon", panel->gameObject(), {50, 50});
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  UiDrawList list = Draw();
  ASSERT_EQ(list.items.size(), 2u);
  // The group also fades the graphic on its own object: 0.5 * 0.5 = 0.25. The icon has full alpha
  // and gets the group's 0.5.
  EXPECT_FLOAT_EQ(list.items[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.items[1].color.a, 0.5f);
  group->alpha = 0.0f;
  // Items that have become fully transparent are dropped from the list, not drawn with alpha 0.
  EXPECT_TRUE(Draw().items.empty());
  (void)icon;
}

TEST_F(UiTest, MasksClipTheirSubtreeAndNestedMasksIntersect) {
  MakeCanvas();
  GameObject* view = MakeBox("view", canvasObject, {400, 200});
  view->AddComponent<RectMask2D>();
  // Spans 760 to 860 down the screen and so only touches the top edge of the view. It is still
  // listed: a mask adds a clip to the item and does not remove it.
  MakeImage("row", view, {400, 100}, {0, 150});
  GameObject* inner = MakeBox("inner", view, {100, 400}, {150, 0});
  inner->AddComponent<RectMask2D>();
  MakeImage("cell", inner, {50, 50});
  MakeImage("outside", canvasObject, {10, 10});
  const UiDrawList list = Draw();
  ASSERT_EQ(list.items.size(), 3u);
  ASSERT_EQ(list.clips.size(), 2u);
  // Screen y down: the view spans 340..740 across and 860..1060 down.
  EXPECT_EQ(list.clips[0], (UiRect{340, 860, 400, 200}));
  // The inner box spans 640 to 740 across and 760 to 1160 down; the outer mask cuts its height to
  // 860 to 1060.
  EXPECT_EQ(list.clips[1], (UiRect{640, 860, 100, 200}));
  // An item refers to its clip by index into the list's clips, and -1 means no clip. The last
  // image is outside both masks, so their clips must not carry over to it.
  EXPECT_EQ(list.items[0].clip, 0);
  EXPECT_EQ(list.items[1].clip, 1);
  EXPECT_EQ(list.items[2].clip, -1);
}

TEST_F(UiTest, TextRunsCarryTheirStyleAndPen) {
  MakeCanvas();
  GameObject* box = MakeBox("label", canvasObject, {400, 100});
  Text* text = box->AddComponent<Text>("Hi <color=#ff0000>there</color>");
  text->color = Color(0, 0, 1, 0.5f);
  const UiDrawList list = Draw();
  // One component gives two items, as the colour tag splits the text into runs.
  ASSERT_EQ(list.CountOf(UiDrawKind::Text), 2);
  const UiDrawItem& a = list.items[0];
  const UiDrawItem& b = list.items[1];
  EXPECT_EQ(list.TextOf(a), "Hi ");
  EXPECT_EQ(list.TextOf(b), "there");
  // Box top left at (340, 910) y down; 40 px font: the baseline is 40 px down, 20 px per character.
  EXPECT_EQ(a.rect.x, 340.0f);
  EXPECT_EQ(a.rect.y, 950.0f);
  // The second run starts where the pen stopped: 340 + 3 * 20 = 400, with the space counted as a
  // character.
  EXPECT_EQ(b.rect.x, 400.0f);
  EXPECT_EQ(b.rect.width, 100.0f);
  EXPECT_EQ(a.fontSize, 40.0f);
  EXPECT_EQ(a.color, Color(0, 0, 1, 0.5f));
  // The tag's colour, with the label's alpha.
  EXPECT_EQ(b.color, Color(1, 0, 0, 0.5f));
}

TEST_F(UiTest, AnOutlinedTextIsDrawnOverItsOutlineAndShadow) {
  MakeCanvas();
  GameObject* box = MakeBox("label", canvasObject, {400, 100});
  Text* text = box->AddComponent<Text>("Hi");
  text->color = Color(1, 1, 1, 0.5f);
  text->outlineColor = Color(0, 0, 0, 0.8f);
  text->outlineWidth = 2.0f;
  text->shadowOffset = 3.0f;
  const UiDrawList list = Draw();
  // Four outline copies, one shadow and the text itself make six items.
  ASSERT_EQ(list.CountOf(UiDrawKind::Text), 6);
  // Four outline copies around the pen and the shadow down and right, then the text on top.
  const struct { float dx, dy; } offsets[] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}, {3, 3}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.TextOf(list.items[i]), "Hi");
    EXPECT_EQ(list.items[i].rect.x, 340.0f + offsets[i].dx);
    EXPECT_EQ(list.items[i].rect.y, 950.0f + offsets[i].dy);
    // The outline's own alpha is multiplied by the text's: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(list.items[i].color, Color(0, 0, 0, 0.4f)) << "the outline fades with the text";
  }
  EXPECT_EQ(list.items[5].rect.x, 340.0f);
  EXPECT_EQ(list.items[5].rect.y, 950.0f);
  EXPECT_EQ(list.items[5].color, Color(1, 1, 1, 0.5f));

  // A shadow alone is one copy under the text.
  text->outlineWidth = 0.0f;
  const UiDrawList shadowed = Draw();
  ASSERT_EQ(shadowed.CountOf(UiDrawKind::Text), 2);
  EXPECT_EQ(shadowed.items[0].rect.x, 343.0f);
  EXPECT_EQ(shadowed.items[0].rect.y, 953.0f);
  EXPECT_EQ(shadowed.items[1].rect.x, 340.0f);
}

TEST_F(UiTest, ClearKeepsTheListReadyForTheNextFrame) {
  MakeCanvas();
  MakeImage("a", canvasObject, {10, 10})->sprite = "a";
  UiDrawList list;
  UiPainter::Build(list);
  const auto* itemsBefore = list.items.data();
  // Building into the same list must replace the old items, so the size stays 1. The unchanged
  // data pointer shows that the storage is reused and not allocated again for each frame.
  UiPainter::Build(list);
  EXPECT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items.data(), itemsBefore);
  // The text lookup must work after the rebuild too, so the new item has to refer to text stored
  // by the second build.
  EXPECT_EQ(list.TextOf(list.items[0]), "a");
}

}  // namespace
}  // namespace uitest
