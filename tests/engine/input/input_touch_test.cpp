#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/input/input.h"
#include "engine/input/synthetic_drag.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOneFrameAtATime) {
  Input::TouchDown(7, {100, 200});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));

  Input::TouchMove(7, {110, 190});
  Input::TouchMove(7, {130, 180});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -20}));

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

  Input::TouchUp(7, {140, 180});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APressAndReleaseInOneFrameStillShowBothEdges) {
  Input::TouchDown(1, {5, 5});
  Input::TouchUp(1, {5, 5});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::pendingEventCount(), 1);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TheFirstTouchDrivesMouseButtonZero) {
  Input::TouchDown(1, {10, 20});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (engine::Vector3{10, 20, 0}));
  // A second finger neither presses again nor moves the pointer.
  Input::TouchDown(2, {500, 500});
  Input::TouchMove(1, {30, 20});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (engine::Vector3{30, 20, 0}));
  Input::TouchUp(1, {30, 20});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The remaining finger does not take over the pointer.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Ids of lifted fingers are given out again.
  Input::TouchDown(3, {1, 1});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Input::SetSimulateMouseWithTouches(false);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseButtonsHaveTheirOwnEdges) {
  Input::MouseDown(1, {3, 4});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  Input::MouseMove({8, 9});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), (engine::Vector3{8, 9, 0}));
  Input::MouseUp(1, {8, 9});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  engine::LogCapture log;
  Input::MouseDown(7, {0, 0});
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "unknown mouse button"), 1);
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesButtons) {
  Input::TouchDown(1, {1, 1});
  Input::MouseDown(0, {2, 2});
  Input::BeginFrame();
  Input::CancelAll();
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReadingPastTheTouchesGivesADefaultAndAWarning) {
  engine::LogCapture log;
  const engine::Touch t = Input::GetTouch(3);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "GetTouch"), 1);
}

TEST_F(InputTest, ASyntheticDragIsAnOrdinaryTouch) {
  engine::SyntheticDrag drag;
  drag.Press({100, 100});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  drag.MoveBy({50, 0});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{50, 0}));
  EXPECT_EQ(Input::mousePosition().x, 150.0f);
  drag.Release();
  drag.MoveTo({999, 999});  // ignored once lifted
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{150, 100}));
  {
    engine::SyntheticDrag forgotten(engine::SyntheticDrag::kFirstSource + 1);
    forgotten.Press({1, 1});
  }
  Input::BeginFrame();  // began
  Input::BeginFrame();  // ended
  Input::BeginFrame();
  // A finger dropped while down is lifted, not left down for good.
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
