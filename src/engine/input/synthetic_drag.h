#pragma once
// A finger driven by code: the autoplay bot and tests press, move and lift it
// through the same queue the window feeds, so the game sees an ordinary touch
// (and, as the first touch, mouse button 0). Calls made during a frame take
// effect at the next frame's input stage, like a real finger.

#include <cstdint>

#include "engine/math/vector3.h"

namespace engine {

class SyntheticDrag {
 public:
  // Sources from here on are reserved for synthetic fingers.
  static constexpr int64_t kFirstSource = int64_t{1} << 40;

  explicit SyntheticDrag(int64_t source = kFirstSource) : source_(source) {}
  ~SyntheticDrag();
  SyntheticDrag(const SyntheticDrag&) = delete;
  SyntheticDrag& operator=(const SyntheticDrag&) = delete;

  // Presses at `position` (a move when already pressed).
  void Press(Vector2 position);
  // Moves the pressed finger; ignored while not pressed.
  void MoveTo(Vector2 position);
  void MoveBy(Vector2 delta) { MoveTo(position_ + delta); }
  // Lifts the finger where it is.
  void Release();
  // A press and a release at one point: Began this frame, Ended the next.
  void Tap(Vector2 position);

  bool pressed() const { return pressed_; }
  Vector2 position() const { return position_; }

 private:
  int64_t source_;
  bool pressed_ = false;
  Vector2 position_;
};

}  // namespace engine
