#pragma once
// Selectable: the base of the widgets a player presses (Button, Toggle,
// Slider). It tints its target graphic by state: normal, pressed or
// disabled. It is interactable when its own flag is on and no CanvasGroup
// above it says otherwise; only then does it react.

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.88f, 0.9f, 1.0f, 1.0f};  // the mouse over it
  Color pressedColor{0.7f, 0.7f, 0.72f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Ref<Graphic> targetGraphic;  // defaults to the Graphic on the same object
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its flag, and every CanvasGroup above allows it.
  bool IsInteractable() const;
  // Active, enabled and not being destroyed.
  bool IsActive() const { return isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }
  // The mouse pointer is over it (or over one of its children).
  bool isHovered() const;
  State currentState() const;

  void Awake() override;
  void OnCloned(const CloneMap& map) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
