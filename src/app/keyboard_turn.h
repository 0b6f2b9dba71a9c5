#pragma once
// Turning the tower with the keyboard: while Left / A or Right / D is held a
// finger drags across the screen at a steady speed, the way a swipe turns
// the tower (so records and replays hold it as ordinary touches). It presses
// only where no widget takes the pointer, so a turn key never taps a button.

#include "engine/input/synthetic_drag.h"

namespace ringfall::app {

class KeyboardTurn {
 public:
  // Share of the screen width the finger moves per second: with the tower's
  // 400 degrees per width about 215 degrees a second, slow enough to stop on
  // a gap and, at under one hundredth of the width a frame, without coasting.
  static constexpr float kWidthsPerSecond = 0.54f;

  // direction -1 (left) or +1 (right); a key's press or release.
  void SetKey(int direction, bool down);
  // Moves the finger for this frame; call before every Engine::Tick.
  void Step(float dt);
  // Lets go (focus lost, end of the run).
  void Release();
  int direction() const { return (right_ ? 1 : 0) - (left_ ? 1 : 0); }

 private:
  engine::SyntheticDrag finger_{engine::SyntheticDrag::kFirstSource + 16};
  bool left_ = false, right_ = false;
};

}  // namespace ringfall::app
