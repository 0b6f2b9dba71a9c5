/*
 * Copies a skin's slots and animator onto the tagged ball; without a ball it changes nothing.
 */
#include "ball/active_skin_effect.h"

#include "engine/scene/scene.h"

void ActiveSkinEffect::ActiveSkin() {
  engine::GameObject* ballObject = engine::Scene::FindWithTag("mc");
  mc* ball = ballObject ? ballObject->GetComponent<mc>() : nullptr;
  if (!ball) return;
  ball->skinEffectList.assign(slots.begin(), slots.end());
  ball->animator = animator;
}
