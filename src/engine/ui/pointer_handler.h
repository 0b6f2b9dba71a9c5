#pragma once
// What a component implements to take pointer input from the interface
// (buttons, toggles, sliders, scroll lists, and game components that want
// presses on their own objects). The event system sends a press to the
// nearest handler above the topmost raycast target under the pointer, and a
// drag to the nearest handler above it that wants drags.

#include "engine/math/vector3.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vector2 position;           // screen pixels, origin lower left
  Vector2 pressPosition;      // where the press began
  Vector2 delta;              // since the previous frame
  GameObject* hit = nullptr;  // topmost raycast target under the pointer, if any
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // Whether a press on or below this object is this handler's.
  virtual bool receivesPress() const { return true; }
  virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
  virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
  // Press and release on the same handler, without a drag in between.
  virtual void OnPointerClick(const PointerEventData& e) { (void)e; }

  // Drags: a handler that wants them gets Begin / Drag / End once the pointer
  // has moved past the drag threshold (at once when dragsAtPress). A drag
  // taken by another handler than the pressed one cancels the click.
  virtual bool wantsDrag() const { return false; }
  virtual bool dragsAtPress() const { return false; }
  virtual void OnBeginDrag(const PointerEventData& e) { (void)e; }
  virtual void OnDrag(const PointerEventData& e) { (void)e; }
  virtual void OnEndDrag(const PointerEventData& e) { (void)e; }
};

}  // namespace engine
