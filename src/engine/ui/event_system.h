#pragma once
// EventSystem: routes the pointer (mouse button 0, which the first touch also
// drives) to the interface once per frame, at the input stage.
//
// - Hit testing: the topmost raycast target under the point among active,
//   enabled graphics of the root canvases (the last drawn wins), inside its
//   clip and not under a CanvasGroup that blocks no raycasts.
// - A press goes to the nearest PointerHandler at or above the hit that
//   takes presses; a release over the same handler, with no drag taken by
//   another handler in between, is a click. Buttons click only while
//   interactable (see Button).
// - A drag goes to the nearest handler at or above the hit that wants drags,
//   once the pointer has moved dragThreshold pixels (at once for sliders).

#include "engine/math/vector3.h"

namespace engine {

class Graphic;
class GameObject;

class EventSystem {
 public:
  // Screen pixels the pointer must move before a drag starts.
  static float dragThreshold;

  // Installs the frame loop's input stage: Input::BeginFrame, then Process.
  static void InstallInputStage();
  // Routes this frame's pointer state (called by the input stage).
  static void Process();
  // Forgets a press in progress.
  static void Reset();

  // The topmost raycast target under `screen` (origin lower left), or nullptr.
  static Graphic* Raycast(Vector2 screen);
  // The object under the mouse pointer while no button is held (nullptr
  // when none, or while a finger or button is down).
  static GameObject* hovered();
  // The mouse wheel at `screen`: the scroll list under it moves `lines`
  // lines (positive: towards its top). False when no list is there.
  static bool Scroll(Vector2 screen, float lines);
  // Whether the pointer is over a raycast target now.
  static bool IsPointerOverUi();
  // Whether a press is in progress that began over a raycast target (game
  // input ignores such presses so a button tap does not turn the tower).
  static bool pressBeganOverUi();
};

}  // namespace engine
