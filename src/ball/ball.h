#pragma once
// ball: the ball and the round. Owns the ball controller `mc` (bounce, drag,
// contacts, passing and smashing layers, score, fail / revive / win and the
// moves between levels, power-ups, pickups and the pumpkin draw, skin
// unlocks in play, variant resets), the camera controller `MainCamera`, the
// effect and popup components, and the round-event log.
//
// Calls the engine (scene, physics, tasks, prefs), the profile and tables
// (data), localisation (i18n) and the device services (platform). The tower
// controller, the menu, ads and the cash-reward client are reached only
// through the small interfaces of tower_access.h and round_services.h.

#include "ball/active_skin_effect.h"
#include "ball/main_camera.h"
#include "ball/mc.h"
#include "ball/round_events.h"
