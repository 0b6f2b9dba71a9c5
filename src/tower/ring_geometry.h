#pragma once
// Sizes of the tower in the game scene, shared by the layer builder, the
// pickup placement and the ball.
//
// Pickups are placed at (8 cos t - bx, y + 5, 8 sin t - bz), where (bx, bz)
// is the ball's horizontal position. That is a circle of radius 8 about the
// point -(bx, bz). For it to be the ring the ball travels over for every t,
// the tower's axis must sit at -(bx, bz) and the ball 8 units from it, so the
// ball rests at (0, y, -4) and the tower turns about (0, y, 4): the ball path
// radius is 8 and pickups land right on it. Angles are degrees about the
// vertical axis; the point at angle a and radius r of a layer is
// (r cos a, 0, -r sin a) in the layer's frame (the engine's Euler y sense).

#include "engine/math/vector3.h"

namespace ringfall::tower {

inline constexpr float kBallPathRadius = 8.0f;
// World position of the tower controller: the axis the tower turns about.
inline constexpr engine::Vector3 kTowerAxis{0.0f, 0.0f, 4.0f};
// Horizontal world position of the ball (its height varies).
inline constexpr float kBallX = 0.0f;
inline constexpr float kBallZ = -4.0f;
// Tower-frame angle of the ball when the tower stands at angle 0.
inline constexpr float kBallAngle = 90.0f;

// Ring plates: the ball (radius 0.908) rolls over radii 7.1 to 8.9.
inline constexpr float kRingInnerRadius = 2.5f;
inline constexpr float kRingOuterRadius = 10.0f;
// A plate spans y - 1.5 to y + 1.5 about its layer's height y, so the top
// face is where the ball leaves its paint (y + 1.5).
inline constexpr float kRingThickness = 3.0f;
inline constexpr float kRingSegmentsPerDegree = 0.1f;  // one arc step per 10 degrees

// The pole: segments 15 units tall, origin at the bottom, slightly inside the rings.
inline constexpr float kPoleRadius = 2.4f;
inline constexpr float kPoleSegmentHeight = 15.0f;
inline constexpr int kPoleRadialSegments = 24;

// A gap the ball falls through comfortably: 24 degrees are 3.35 units of arc
// at the ball's radius against a ball 1.816 units wide.
inline constexpr float kMinBallGap = 24.0f;

// Pickups float this far above their layer's height.
inline constexpr float kPickupHeight = 5.0f;

}  // namespace ringfall::tower
