/*
 * Makes this skin's effect slots and animator the ball's current ones, if a ball exists.
 */
#include "round/active_skin_effect.h"

#include "round/ball_controller.h"

namespace ringfall::round {

void ActiveSkinEffect::ActiveSkin() {
  BallController* ball = BallController::Instance();
  if (!ball) return;
  ball->skinEffectSlots.assign(slots.begin(), slots.end());
  ball->animator = animator;
}

}  // namespace ringfall::round
