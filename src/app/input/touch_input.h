#pragma once
// The game's view of the pointer: touches with phases and deltas, and the
// mouse-button view of the same pointer, in screen pixels with the origin
// at the lower left (as the mobile engine reports them). The window feeds
// it events; the game reads it during the frame.
//
// This engine-facing state lives in src/app until the scene core takes
// over input; it has no SDL in it, so it can move as is.

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace app {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  engine::Vector2 position;
  engine::Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The first touch, or the left mouse button: pressed / held / released this frame.
struct PointerState {
  bool pressed = false;
  bool held = false;
  bool released = false;
  engine::Vector2 position;
};

class TouchInput {
 public:
  // Ages the previous frame: ended touches go, moved ones become
  // stationary, deltas and the pressed / released edges clear.
  void BeginFrame();

  // Sources. `source` tells fingers apart (SDL finger ids; the mouse uses kMouseSource).
  static constexpr int64_t kMouseSource = INT64_MIN;
  void Down(int64_t source, engine::Vector2 position);
  void Move(int64_t source, engine::Vector2 position);
  void Up(int64_t source, engine::Vector2 position);
  // Focus lost: every touch is cancelled and the pointer released.
  void CancelAll();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Nothing past the count: a default touch.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  PointerState pointer() const { return pointer_; }
  bool GetMouseButton() const { return pointer_.held || pointer_.pressed; }
  bool GetMouseButtonDown() const { return pointer_.pressed; }
  bool GetMouseButtonUp() const { return pointer_.released; }
  engine::Vector2 mousePosition() const { return pointer_.position; }

 private:
  struct Active {
    int64_t source;
    int fingerId;
    bool endPending;  // lifted in the frame it began; reported ended next frame
  };
  int IndexOf(int64_t source) const;
  int FreeFingerId() const;

  std::vector<Touch> touches_;
  std::vector<Active> active_;  // parallel to touches_
  PointerState pointer_;
  int primaryFinger_ = -1;      // finger id driving the pointer
  bool pointerReleasePending_ = false;
};

}  // namespace app
