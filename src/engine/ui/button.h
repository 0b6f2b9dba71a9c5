#pragma once
// Button: calls onClick when the player presses and releases on it, or when
// code clicks it (Click(), for tests and the autoplay bot). Nothing happens
// while it is inactive, disabled or not interactable. A player's press that
// made no sound of its own plays `pressSound` (when one is set).

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Cloneable<Button, Selectable> {
 public:
  UiEvent<> onClick;
  // What the keyboard does with it: Esc presses the topmost back button
  // (a panel's close, the pause button), Space or Enter the topmost confirm
  // button (play, OK, next).
  bool backKey = false;
  bool confirmKey = false;

  // The sound of a press whose handler played none; empty: silent.
  static inline std::string pressSound;

  // Clicks like a player would; returns whether onClick ran.
  bool Click();

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
