/*
 * Drags, flings and taps a list of twenty buttons inside a masked viewport. The finger's moves
 * shift the content, whose anchored y is the distance scrolled: 0 at the top and 2000 - 600 = 1400
 * at the end. A drag must take the click away from the row it started on. Tests that need an exact
 * resting place turn inertia off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

// A 400 x 600 viewport in the screen centre holding a 400 x 2000 column of
// twenty 100 px rows, each a button; the content starts at the top.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeCanvas();
    Image* view = MakeImage("view", canvasObject, {400, 600});
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("content", view->transform());
    RectTransform* rt = content->AddComponent<RectTransform>();
    // Anchors and pivot lie on the top edge, so y 0 shows the start of the list and a growing y
    // moves the content up.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 2000};
    scroll->content = rt;
    for (int i = 0; i < 20; ++i) {
      Button* row = MakeButton("row", content, {400, 100}, {0, 0}, nullptr);
      RectTransform* r = row->GetComponent<RectTransform>();
      r->anchorMin = r->anchorMax = {0.5f, 1};
      r->pivot = {0.5f, 1};
      // Row i starts 100 * i below the top of the content, so the rows follow each other without
      // gaps.
      r->SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
      row->onClick.AddListener([this, i] { clicked = i; });
    }
  }
  float ContentY() const { return scroll->content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  // Index of the last clicked row; -1 means that no row has been clicked.
  int clicked = -1;
};

TEST_F(ScrollTest, ATapClicksTheRowUnderTheFinger) {
  // Rows start at the viewport top (y 300): row 1 spans 200..100.
  Tap(Screen({0, 150}));
  EXPECT_EQ(clicked, 1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollTest, DraggingMovesTheListAndCancelsTheClick) {
  scroll->inertia = false;
  Press(Screen({0, 150}));
  MoveTo(Screen({0, 160}));
  MoveTo(Screen({0, 450}));
  // The whole way from 150 to 450 counts, including the small first step of 10.
  EXPECT_FLOAT_EQ(ContentY(), 300.0f);
  Release();
  EXPECT_EQ(clicked, -1);
  // Now row 4 is where row 1 was.
  Tap(Screen({0, 150}));
  // The tap is 150 below the viewport top; with 300 scrolled that is 450 into the content, which
  // is row 4.
  EXPECT_EQ(clicked, 4);
}

TEST_F(ScrollTest, RowsCutOffByTheViewportCannotBeClicked) {
  // Row 7 lies below the viewport's bottom edge (y -300).
  Tap(Screen({0, -350}));
  EXPECT_EQ(clicked, -1);
  const UiDrawList list = Draw();
  ASSERT_EQ(list.clips.size(), 1u);
  // The viewport in screen pixels: 540 - 200 = 340 and 960 - 300 = 660.
  EXPECT_EQ(list.clips[0], (UiRect{340, 660, 400, 600}));
  int clippedRows = 0;
  // Clip 0 is the single clip in the list. Rows outside the viewport are still listed as items,
  // and it is the clip that cuts them off.
  for (const UiDrawItem& item : list.items) clippedRows += item.clip == 0 ? 1 : 0;
  // The viewport's own image and its twenty rows.
  EXPECT_EQ(clippedRows, 21);
}

TEST_F(ScrollTest, ClampedListsStopAtTheirEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  Press(Screen({0, 0}));
  MoveTo(Screen({0, -200}));
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
  MoveTo(Screen({0, 5000}));
  // The finger asks for far more, but the content stops at 1400, where its last row meets the
  // viewport's lower edge.
  EXPECT_FLOAT_EQ(ContentY(), 1400.0f);
  Release();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  // The normalized position is 1 at the top and 0 at the end, so 0.5 is 700 of the 1400.
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(ContentY(), 700.0f);
}

TEST_F(ScrollTest, AnElasticListSpringsBackAfterBeingPulledPastItsEnd) {
  scroll->inertia = false;
  Press(Screen({0, 0}));
  MoveTo(Screen({0, -300}));
  const float pulled = ContentY();
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -300.0f);  // the pull shows less than the finger moved
  Release();
  // 64 frames of 1/64 s give the spring one second to return.
  for (int i = 0; i < 64; ++i) Frame();
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollTest, AFlingKeepsGoingAndSlowsDown) {
  Press(Screen({0, 0}));
  // Six moves of 40 pixels, one per frame, give the list a steady speed to carry on with after the
  // release.
  for (int i = 1; i <= 6; ++i) MoveTo(Screen({0, 40.0f * static_cast<float>(i)}));
  Release();
  const float atRelease = ContentY();
  Frame();
  // The distance covered in the first free frame. A single frame ten frames later must cover less.
  const float first = ContentY() - atRelease;
  EXPECT_GT(first, 0.0f);
  for (int i = 0; i < 10; ++i) Frame();
  const float before = ContentY();
  Frame();
  EXPECT_LT(ContentY() - before, first);
  for (int i = 0; i < 600; ++i) Frame();
  // After another 600 frames, over nine seconds, the speed must be exactly zero and not just
  // small.
  EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
  EXPECT_LE(ContentY(), 1400.5f);
}

TEST_F(ScrollTest, ListsScrollWhileTheGameIsPaused) {
  // With the time scale at 0 scaled time stands still, so dragging must not depend on it.
  Time::timeScale = 0.0f;
  scroll->inertia = false;
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 100}));
  MoveTo(Screen({0, 200}));
  Release();
  EXPECT_FLOAT_EQ(ContentY(), 200.0f);
}

}  // namespace
}  // namespace uitest
