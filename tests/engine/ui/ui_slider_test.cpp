/*
 * Drives a slider through simulated presses, drags and direct setter calls, then checks its value,
 * the anchors of its fill and handle, and the changes it announces. The fixture puts the slider on
 * a 500 px track and gathers what onValueChanged reports in one list, so a test sees the steps as
 * well as the end state. Positions are measured from the screen centre, which is also the middle
 * of the track.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeCanvas();
    // A 500 px track centred on the screen, with a fill and a handle.
    track = MakeImage("track", canvasObject, {500, 40});
    slider = track->gameObject()->AddComponent<Slider>();
    GameObject* fill = MakeBox("fill", track->gameObject(), {0, 0});
    fill->AddComponent<Image>()->raycastTarget = false;
    GameObject* handle = MakeBox("handle", track->gameObject(), {40, 0});
    handle->AddComponent<Image>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  Image* track = nullptr;
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, APressJumpsToThePointAndTheDragFollows) {
  Press(Screen({0, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // The track runs from -250 to 250, so 125 lies at (125 + 250) / 500 = 0.75.
  MoveTo(Screen({125, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // Past the end it stays at the end.
  MoveTo(Screen({900, 300}));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Release();
  EXPECT_EQ(values, (std::vector<float>{0.5f, 0.75f, 1.0f}));
  // The fill spans up to the value, the handle sits on it.
  EXPECT_EQ(slider->fillRect->anchorMax, (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(slider->handleRect->anchorMin, (Vector2{1.0f, 0.0f}));
}

TEST_F(SliderTest, ValuesAreCleanedToTheRange) {
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->value(), 3.0f);
  slider->SetValue(-5);
  EXPECT_EQ(slider->value(), 0.0f);
  // Not a number: the value stays at 0 and no change is reported.
  slider->SetValue(0.0f / 0.0f);
  EXPECT_EQ(slider->value(), 0.0f);
  // 0.26 of the range 0 to 10 is 2.6, which rounds to 3; the fill then follows the rounded value,
  // 0.3.
  slider->SetNormalizedValue(0.26f);
  EXPECT_EQ(slider->value(), 3.0f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.3f);
  // Bounds given in reverse are swapped to 10 and 20, which lifts the value from 3 to 10 and
  // reports it.
  slider->SetRange(20, 10);
  EXPECT_EQ(slider->minValue(), 10.0f);
  EXPECT_EQ(slider->value(), 10.0f);
  slider->SetValueWithoutNotify(15);
  // Neither the NaN nor the silent set to 15 leaves an entry.
  EXPECT_EQ(values, (std::vector<float>{3.0f, 0.0f, 3.0f, 10.0f}));
}

TEST_F(SliderTest, ReversedAndVerticalDirectionsMeasureFromTheirStart) {
  slider->direction = Slider::Direction::RightToLeft;
  // This point is 0.75 from the left, so 0.25 from the right, and the fill starts at 0.75.
  Press(Screen({125, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.75f);
  Release();
  track->GetComponent<RectTransform>()->sizeDelta = {40, 500};
  slider->direction = Slider::Direction::BottomToTop;
  Press(Screen({0, -125}));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Release();
}

TEST_F(SliderTest, ALockedSliderDoesNotMove) {
  slider->SetInteractable(false);
  Press(Screen({200, 0}));
  MoveTo(Screen({100, 0}));
  Release();
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace uitest
