#pragma once
// The ball's part of the game scene: the ball with its controller, physics
// and effect containers, the camera controller on the scene's camera, the
// round screens BallController shows (game over, finish, new skin, the in-round header)
// and the effect templates they spawn. The tower's scene builder calls
// BuildBallScene as one of its steps; tests call it on a tower of their own.

#include <memory>

#include "ball/ball_tuning.h"
#include "ball/tower_access.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}
class MainCamera;

namespace ringfall::round {

class BallController;

struct BallScene {
  BallController* ball = nullptr;
  MainCamera* camera = nullptr;
  engine::GameObject* screens = nullptr;  // the round screens' canvas
};

// Registers the effect and popup templates (idempotent).
void RegisterBallTemplates();

// Builds the ball at `start` (world) with the tower `tower`; the camera
// controller goes on `cameraObject` when one is given.
BallScene BuildBallScene(std::shared_ptr<ITowerAccess> tower, const engine::Vector3& start,
                         engine::GameObject* cameraObject);

}  // namespace ringfall::round
