/*
 * Turns press, move and lift calls into queued touch events for one source. pressed_ gates them,
 * so a second press is sent as a move, and a move or release without a press sends nothing.
 */
#include "engine/input/synthetic_drag.h"

#include "engine/input/input.h"

namespace engine {

// A touch left pressed is released at its last point.
SyntheticDrag::~SyntheticDrag() {
  // A finger left down would stay down for good.
  if (pressed_) Input::TouchUp(source_, position_);
}

void SyntheticDrag::Press(Vector2 position) {
  position_ = position;
  if (pressed_) {
    Input::TouchMove(source_, position);
    return;
  }
  pressed_ = true;
  Input::TouchDown(source_, position);
}

void SyntheticDrag::MoveTo(Vector2 position) {
  if (!pressed_) return;
  position_ = position;
  Input::TouchMove(source_, position);
}

void SyntheticDrag::Release() {
  if (!pressed_) return;
  pressed_ = false;
  Input::TouchUp(source_, position_);
}

void SyntheticDrag::Tap(Vector2 position) {
  Press(position);
  Release();
}

}  // namespace engine
