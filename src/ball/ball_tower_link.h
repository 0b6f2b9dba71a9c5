#pragma once
// The ball's place in the tower's game scene: a scene step that builds the
// ball, the camera controller and the round screens after the tower, hands
// mc an adapter over Base, and installs the round hooks the tower
// controller calls (round state, the ball's start kick, the camera, the
// start of play).

namespace ball {

// Adds the step "ball" to the game scene's steps (idempotent).
void RegisterBallSceneStep();

// The start of play as the menu controller's GamePlay does it: the game is
// started and the tower controller builds the level.
void StartPlay();

}  // namespace ball
