/*
 * Derives a widget's state from its own flag, the canvas groups above it, the press and the hover,
 * and writes the matching tint to the target graphic. Event handlers apply the tint at once, and
 * Update repeats it to catch changes that send no event here.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Otherwise a widget switched off while held would show as pressed when switched on again.
  if (!on) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Starts at this object itself. Disabled groups are skipped, and a group with ignoreParentGroups
  // has its own say before it ends the walk.
  for (const Transform* t = transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

bool Selectable::isHovered() const {
  for (const GameObject* go = EventSystem::hovered(); go;) {
    if (go == gameObject()) return true;
    const Transform* parent = go->transform()->parent();
    go = parent ? parent->gameObject() : nullptr;
  }
  return false;
}

Selectable::State Selectable::currentState() const {
  // Order is precedence: disabled hides a press, and a press hides the hover.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  return isHovered() ? State::Highlighted : State::Normal;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint(Color::white());
    return;
  }
  Color c = colors.normalColor;
  switch (currentState()) {
    case State::Normal:
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  const float m = colors.colorMultiplier;
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnCloned(const CloneMap& map) { targetGraphic = map.Map(targetGraphic.get()); }

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

// CanvasGroups above may change at any time; the tint follows each frame.
void Selectable::Update() { ApplyTint(); }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // No interactable check here, so a release clears the press even if the widget was disabled
  // meanwhile.
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
