#pragma once
// Toggle: an on/off switch (the privacy agreement tick, settings switches).
// A click flips isOn and calls onValueChanged with the new value; the
// `graphic` (its check mark) is shown only while on.

#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Cloneable<Toggle, Selectable> {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Calls onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Flips like a player's click would; returns whether it flipped.
  bool Click();

  void OnEnable() override;
  void OnCloned(const CloneMap& map) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
