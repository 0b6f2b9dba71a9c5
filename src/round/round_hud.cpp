/*
 * Polls the live ball controller on each update and keeps no round state here; the restart
 * countdown, too, is stored in the ball.
 */
#include "round/round_hud.h"

#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "engine/core/time.h"
#include "round/ball_controller.h"

namespace ringfall::round {

void RoundHud::Update() {
  BallController* ball = BallController::Instance();
  if (!ball) return;
  ballfx::SetFill(ball->screens.progressBar.get(), ball::LayerProgress(ball->currentLayerIndex, ball->LayerCount()));
  // The home screen's start button, while no round runs.
  if (engine::GameObject* start = startButton.get()) {
    const bool shown = BallController::roundState.state == BallController::PlayState::Waiting && !ball->isGameStarted &&
                       !BallController::roundState.goToNextLevel &&
                       !(ball->screens.finish && ball->screens.finish->activeSelf());
    if (start->activeSelf() != shown) start->SetActive(shown);
  }
  engine::GameObject* menu = ball->screens.gameOver.get();
  engine::GameObject* button = ball->screens.restartButton.get();
  if (menu && button && menu->activeSelf() && !button->activeSelf()) {
    // Runs only while the game-over screen is up and the button still hidden, so the delay stops
    // once the button shows. With 0.5 s left and frames of 0.2 s, the button appears on the third
    // frame.
    ball->restartButtonDelay -= engine::Time::deltaTime;
    if (ball->restartButtonDelay <= 0.0f) button->SetActive(true);
  }
}

}  // namespace ringfall::round
