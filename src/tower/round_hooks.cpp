#include "tower/round_hooks.h"

#include "tower/tower_controller.h"

void LocalRoundHooks::GamePlay() {
  ++gamePlays;
  gameStarted = true;
  if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance()) base->StartGame();
}
