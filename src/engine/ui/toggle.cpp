/*
 * Routes clicks and scripted changes through one stored state and mirrors it onto the check mark's
 * enabled flag.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/clone_map.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // The mark changes before listeners run, so they find the toggle already consistent.
  ShowGraphic();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

bool Toggle::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Assigning the public graphic field updates nothing by itself; enabling brings the mark in
  // line.
  ShowGraphic();
}

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  graphic = map.Map(graphic.get());
}

void Toggle::OnPointerClick(const PointerEventData&) { Click(); }

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
