/*
 * Stands in for the menu's start button: counts the call, marks the round started, then starts the
 * level if a tower controller exists.
 */
#include "tower/round_hooks.h"

#include "tower/base.h"

void LocalRoundHooks::GamePlay() {
  ++gamePlays;
  gameStarted = true;
  if (Base* base = Base::Instance()) base->StartGame();
}
