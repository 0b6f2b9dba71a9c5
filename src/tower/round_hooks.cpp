#include "tower/round_hooks.h"

#include "tower/tower_controller.h"

void LocalRoundHooks::GamePlay() {
  ++gamePlays;
  gameStarted = true;
  if (tower::TowerController* base = tower::TowerController::Instance()) base->StartGame();
}
