/*
 * Begins play without a menu by starting the tower controller's level, if a controller exists.
 */
#include "tower/round_hooks.h"

#include "tower/tower_controller.h"

namespace ringfall::tower {

void LocalRoundHooks::GamePlay() {
  ++gamePlays;
  // Set before StartGame(), so isGameStarted() is already true while the level starts.
  gameStarted = true;
  if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance()) base->StartGame();
}

}  // namespace ringfall::tower
