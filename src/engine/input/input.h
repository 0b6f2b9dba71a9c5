#pragma once
// Input: touch and mouse state of the current frame, and the queue that the
// window (or a test, or the autoplay bot) feeds. Main thread only.
//
// Owns: the pointer events queue, the per-frame touch list and mouse buttons.
// Calls: nothing but the math types; the interface widgets read it.
//
// Positions are screen pixels with the origin at the lower left, y up, as the
// mobile engine reports them. Events are queued at any time and take effect at
// the next BeginFrame (the frame loop's input stage, see
// engine/ui/event_system.h for the installer). A source changes its pressed
// state at most once per frame: a press and a release queued for the same
// frame show as Began in one frame and Ended in the next, so no edge is lost.
// The first touch also drives mouse button 0 (as phones do), so code that
// reads the mouse works with touches, and code that reads touches first and
// falls back to the mouse works with both.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/touch.h"
#include "engine/math/vector3.h"

namespace engine {

// One queued pointer event, as the feeding calls below make it. Replays
// record and feed these.
enum class InputEventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, CancelAll };

struct InputEvent {
  InputEventKind kind = InputEventKind::MouseMove;
  int64_t source = 0;  // finger source (touch kinds)
  int button = 0;      // mouse button (MouseDown / MouseUp)
  Vector2 position;
  bool operator==(const InputEvent&) const = default;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  // --- Feeding. `fingerSource` tells fingers apart (e.g. the platform's
  // finger id); it is not the fingerId the game sees.
  static void TouchDown(int64_t fingerSource, Vector2 position);
  static void TouchMove(int64_t fingerSource, Vector2 position);
  static void TouchUp(int64_t fingerSource, Vector2 position);
  static void TouchCancel(int64_t fingerSource);
  static void MouseDown(int button, Vector2 position);
  static void MouseUp(int button, Vector2 position);
  static void MouseMove(Vector2 position);
  // Focus lost: every touch is cancelled and every button released.
  static void CancelAll();

  // Starts a frame: ends the touches that ended last frame, clears deltas and
  // edges, then applies the queued events.
  static void BeginFrame();
  // Forgets everything (tests, engine reset).
  static void Reset();

  // --- Reading.
  static int touchCount();
  // A default touch (with a warning) when `index` is out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // Held (also in the frame it was pressed).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  // Whether the first touch drives mouse button 0 (default true).
  static void SetSimulateMouseWithTouches(bool on);
  // Events still queued for later frames.
  static int pendingEventCount();

  // --- Replays. The hook is called at every BeginFrame with the events
  // queued since the previous one (not those put off from the last frame),
  // before any is applied. A recorder copies them; a replay replaces them
  // with the recorded ones, so live input is left out. Empty: no hook.
  using FrameEventsHook = std::function<void(std::vector<InputEvent>& fresh)>;
  static void SetFrameEventsHook(FrameEventsHook hook);
};

}  // namespace engine
