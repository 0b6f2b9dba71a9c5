#pragma once
// Tuning of the ball's scene: gravity, the bounce, the ball's size, the drag
// down the tower and the camera's height above the ball.

namespace ball {

inline constexpr float kGravity = -150.0f;
inline constexpr float kBounceSpeed = 60.0f;  // upward speed a bounce off a plate gives the ball
inline constexpr float kBallScale = 1.816f;
inline constexpr float kStartDrag = 2.2f;
inline constexpr float kFinalDrag = 3.0f;
inline constexpr float kCameraYOffset = 14.0f;

}  // namespace ball
