/*
 * Turns raw down, move and up events into per-frame touches and a single mouse-like pointer.
 * BeginFrame has to run before a frame's events: it drops finished touches, clears the edges and
 * carries out releases held back from the frame before. touches_ and active_ are parallel, so
 * every insertion and removal is done on both at the same index.
 */
#include "app/input/touch_input.h"

#include <algorithm>

namespace app {

// Finished touches stay listed until BeginFrame but no longer match, so a finger that lifts and
// lands again in one frame starts a new touch.
int TouchInput::IndexOf(int64_t source) const {
  for (size_t i = 0; i < active_.size(); ++i) {
    if (active_[i].source == source && touches_[i].phase != TouchPhase::Ended &&
        touches_[i].phase != TouchPhase::Canceled) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Gives the lowest free id: with 0 and 2 listed the result is 1. Finished touches keep theirs
// until they are erased.
int TouchInput::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

void TouchInput::BeginFrame() {
  pointer_.pressed = false;
  pointer_.released = false;
  for (size_t i = 0; i < touches_.size();) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
      // The next touch has slid into slot i, so the index must not advance.
      continue;
    }
    t.deltaPosition = {};
    if (active_[i].endPending) {
      t.phase = TouchPhase::Ended;
      active_[i].endPending = false;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    ++i;
  }
  if (pointerReleasePending_) {
    pointerReleasePending_ = false;
    pointer_.held = false;
    pointer_.released = true;
    primaryFinger_ = -1;
  }
}

void TouchInput::Down(int64_t source, engine::Vector2 position) {
  if (IndexOf(source) >= 0) {
    Move(source, position);
    return;
  }
  Touch t;
  t.fingerId = FreeFingerId();
  t.position = position;
  t.phase = TouchPhase::Began;
  touches_.push_back(t);
  active_.push_back(Active{source, t.fingerId, false});
  // Only a new press can claim the pointer: when the first of two fingers lifts, the second does
  // not take over.
  if (primaryFinger_ < 0 && !pointerReleasePending_) {
    primaryFinger_ = t.fingerId;
    pointer_.pressed = true;
    pointer_.held = true;
    pointer_.position = position;
  }
}

void TouchInput::Move(int64_t source, engine::Vector2 position) {
  const int i = IndexOf(source);
  if (i < 0) {
    // A hovering mouse only moves the reported position.
    if (source == kMouseSource && primaryFinger_ < 0) pointer_.position = position;
    return;
  }
  Touch& t = touches_[static_cast<size_t>(i)];
  // Several moves in a frame add up: from x 10 to 14 to 11 leaves a delta of 1.
  t.deltaPosition = t.deltaPosition + (position - t.position);
  t.position = position;
  // Began must survive moves, since Up relies on it to spot a tap within one frame.
  if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  if (t.fingerId == primaryFinger_) pointer_.position = position;
}

void TouchInput::Up(int64_t source, engine::Vector2 position) {
  const int i = IndexOf(source);
  if (i < 0) return;
  Move(source, position);
  Touch& t = touches_[static_cast<size_t>(i)];
  const bool primary = t.fingerId == primaryFinger_;
  if (t.phase == TouchPhase::Began) {
    // Down and up within one frame: the game sees the press now, the release next frame.
    active_[static_cast<size_t>(i)].endPending = true;
    if (primary) pointerReleasePending_ = true;
    return;
  }
  t.phase = TouchPhase::Ended;
  if (primary) {
    pointer_.held = false;
    pointer_.released = true;
    primaryFinger_ = -1;
  }
}

void TouchInput::CancelAll() {
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Canceled;
    active_[i].endPending = false;
  }
  // Without a press to end, no release edge is reported.
  if (primaryFinger_ >= 0 || pointerReleasePending_) {
    pointer_.held = false;
    pointer_.released = true;
  }
  primaryFinger_ = -1;
  pointerReleasePending_ = false;
}

Touch TouchInput::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<size_t>(index)];
}

}  // namespace app
