#pragma once
// StaminaCountdown: the stamina clock on the home screen. Regenerates one unit
// per "RespiritTime" seconds of wall-clock time up to "SpiritMax", from the
// time of the last step stored in "LastSpiritAddTime", and shows the
// countdown and the balance.

#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::menus {

class StaminaCountdown : public engine::Cloneable<StaminaCountdown> {
 public:
  engine::Ref<engine::GameObject> timeText, countText;
  engine::LocalDateTime _timeLastAdd;

  void Start() override;
  void Update() override;

 private:
  // The stored last step, or now (stored) when it is "null" or unreadable.
  void ReadLastAdd();
};

}  // namespace ringfall::menus
