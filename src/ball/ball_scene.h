#pragma once
// The ball's part of the game scene: the ball with its controller, physics
// and effect containers, the camera controller on the scene's camera, the
// round screens mc shows (game over, finish, new skin, the in-round header)
// and the effect templates they spawn. The tower's scene builder calls
// BuildBallScene as one of its steps; tests call it on a tower of their own.

#include <memory>

#include "ball/tower_access.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}
class mc;
class MainCamera;

namespace ball {

// Tuning of the scene objects.
inline constexpr float kGravity = -150.0f;
inline constexpr float kBounceSpeed = 60.0f;  // upward speed a bounce off a plate gives the ball
inline constexpr float kBallScale = 1.816f;
inline constexpr float kStartDrag = 2.2f;
inline constexpr float kFinalDrag = 3.0f;
inline constexpr float kCameraYOffset = 14.0f;

struct BallScene {
  mc* ball = nullptr;
  MainCamera* camera = nullptr;
  engine::GameObject* screens = nullptr;  // the round screens' canvas
};

// Registers the effect and popup templates (idempotent).
void RegisterBallTemplates();

// Builds the ball at `start` (world) with the tower `tower`; the camera
// controller goes on `cameraObject` when one is given.
BallScene BuildBallScene(std::shared_ptr<ITowerAccess> tower, const engine::Vector3& start,
                         engine::GameObject* cameraObject);

}  // namespace ball
