/*
 * Feeds made-up mouse and finger events to TouchInput and reads back the touch list, the single
 * pointer and the mouse-style queries. BeginFrame opens each frame: it clears what lasted one
 * frame and moves the touches on, and the Down, Move and Up calls after it build the new frame's
 * state. The checks therefore depend on where they stand between two BeginFrame calls.
 */
#include "app/input/touch_input.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using engine::Vector2;

TEST(TouchInput, MouseDragGoesThroughBeganMovedEnded) {
  TouchInput in;
  in.BeginFrame();
  in.Down(TouchInput::kMouseSource, {100, 200});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointer().pressed);
  EXPECT_TRUE(in.GetMouseButtonDown());

  // With no new event the touch goes from Began to Stationary; pressed lasts one frame, while held
  // goes on.
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.pointer().pressed);
  EXPECT_TRUE(in.pointer().held);
  in.Move(TouchInput::kMouseSource, {130, 200});
  // Moves within a frame add up: from (100, 200) to (150, 190) is (50, -10), where the last move
  // alone would give (20, -10).
  in.Move(TouchInput::kMouseSource, {150, 190});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(50, -10));
  EXPECT_EQ(in.mousePosition(), Vector2(150, 190));

  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(0, 0));
  in.Up(TouchInput::kMouseSource, {160, 190});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointer().released);
  EXPECT_FALSE(in.pointer().held);
  EXPECT_EQ(in.pointer().position, Vector2(160, 190));

  // An ended touch can be read for the rest of its frame and is dropped by the next BeginFrame.
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointer().released);
}

TEST(TouchInput, TapWithinOneFrameIsPressedNowAndReleasedNextFrame) {
  TouchInput in;
  in.BeginFrame();
  in.Down(7, {10, 10});
  // The release is held back one frame, so code that polls once per frame sees both the press and
  // the release.
  in.Up(7, {10, 10});
  EXPECT_TRUE(in.pointer().pressed);
  EXPECT_FALSE(in.pointer().released);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame();
  EXPECT_TRUE(in.pointer().released);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointer().held);
}

TEST(TouchInput, SecondFingerGetsTheNextIdAndDoesNotTakeThePointer) {
  TouchInput in;
  in.BeginFrame();
  in.Down(1001, {10, 10});
  in.Down(2002, {300, 300});
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  in.BeginFrame();
  in.Move(2002, {320, 300});
  EXPECT_EQ(in.pointer().position, Vector2(10, 10)) << "the first finger drives the pointer";
  // Lifting the first finger releases the pointer although the second is still down, and the
  // second does not inherit it.
  in.Up(1001, {10, 10});
  EXPECT_TRUE(in.pointer().released);
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  // The new finger takes the free pointer. Its index is 1 but its id is 0, so an index must not be
  // used as an id.
  in.Down(3003, {50, 50});
  EXPECT_EQ(in.GetTouch(1).fingerId, 0) << "the lowest free id is reused";
  EXPECT_TRUE(in.pointer().pressed);
}

TEST(TouchInput, CancelAllReleasesTheHeldPointer) {
  TouchInput in;
  in.BeginFrame();
  in.Down(TouchInput::kMouseSource, {1, 1});
  in.BeginFrame();
  // A cancel also counts as a release for the pointer, so code waiting for the release is not left
  // hanging.
  in.CancelAll();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(in.pointer().released);
  EXPECT_FALSE(in.GetMouseButton());
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  // Events for the cancelled source no longer count.
  in.Move(TouchInput::kMouseSource, {5, 5});
  in.Up(TouchInput::kMouseSource, {5, 5});
  EXPECT_FALSE(in.pointer().released);
}

TEST(TouchInput, HoveringMouseMovesOnlyThePosition) {
  TouchInput in;
  in.BeginFrame();
  // No Down came first, so the move starts no touch.
  in.Move(TouchInput::kMouseSource, {40, 60});
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.mousePosition(), Vector2(40, 60));
  EXPECT_FALSE(in.GetMouseButton());
  EXPECT_EQ(in.GetTouch(5).fingerId, 0) << "past the count: a default touch";
}

}  // namespace
}  // namespace app
