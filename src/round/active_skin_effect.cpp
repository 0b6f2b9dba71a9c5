#include "round/active_skin_effect.h"

#include "engine/scene/scene.h"

namespace ringfall::round {

void ActiveSkinEffect::ActiveSkin() {
  engine::GameObject* ballObject = engine::Scene::FindWithTag("mc");
  BallController* ball = ballObject ? ballObject->GetComponent<BallController>() : nullptr;
  if (!ball) return;
  ball->skinEffectSlots.assign(slots.begin(), slots.end());
  ball->animator = animator;
}

}  // namespace ringfall::round
