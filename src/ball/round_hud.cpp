/*
 * Copies the round state held by mc to the screen each frame, and does nothing while there is no
 * mc.
 */
#include "ball/round_hud.h"

#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/mc.h"
#include "engine/core/time.h"

void RoundHud::Update() {
  mc* ball = mc::Instance();
  if (!ball) return;
  ballfx::SetFill(ball->progression.get(), ball::LayerProgress(ball->currentPlayformId, ball->layerCount()));
  engine::GameObject* menu = ball->restartMenu.get();
  engine::GameObject* button = ball->restartBTN.get();
  // The countdown runs only while the menu is open and the button still hidden.
  if (menu && button && menu->activeSelf() && !button->activeSelf()) {
    ball->restartBTNTime -= engine::Time::deltaTime;
    if (ball->restartBTNTime <= 0.0f) button->SetActive(true);
  }
}
