#pragma once
// The timing of the moments that end a round, shared by the ball's screens
// and the menu's: after a death the ball breaks and the camera shakes for
// this long before the game-over screen (and the revive offer) fade in.

namespace ball {

inline constexpr float kDeathHoldSeconds = 0.5f;
inline constexpr float kDeathScreenFadeSeconds = 0.3f;
// Leaving a level (the next one, a restart, home) the screen goes dark over
// this long before the scene is loaded again.
inline constexpr float kSceneSwitchFadeSeconds = 0.2f;
// The finish screen arrives once the win burst has been seen.
inline constexpr float kFinishScreenDelaySeconds = 0.15f;

}  // namespace ball
