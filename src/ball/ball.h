#pragma once
// ball: the ball's own parts, below the round (src/round/) that drives them:
// its motion (drag, kicks), the camera controller `MainCamera`, the effect
// and popup components, the skin unlock and pumpkin draw rules, the
// round-event log and the performance marks.
//
// Calls the engine (scene, physics, tasks, prefs), the profile and tables
// (data), localisation (i18n) and the device services (platform).

#include "ball/ball_motion.h"
#include "ball/main_camera.h"
#include "ball/round_events.h"
