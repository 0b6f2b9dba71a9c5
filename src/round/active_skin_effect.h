#pragma once
// ActiveSkinEffect: on every skin model of the ball. Equipping or trying the
// skin hands its nine effect slots and its animation state machine to the
// ball controller (the scene's one BallController).

#include <array>

#include "engine/scene/component.h"
#include "round/ball_controller.h"

namespace ringfall::round {

class ActiveSkinEffect : public engine::Cloneable<ActiveSkinEffect> {
 public:
  std::array<SkinEffectSlot, BallController::kSlotCount> slots;
  engine::Ref<engine::GameObject> animator;  // the skin's own state machine

  void ActiveSkin();
};

}  // namespace ringfall::round
