#pragma once
// Tweening: values that move over time on the engine clock (see tween.h),
// with eases, sequences, loops, delays and kill, and the shortcuts game code
// uses on transforms and widgets (shortcuts.h).
//
// Owns: the tween registry, driven once per frame from a dispatcher stage of
// the frame loop. Calls: the scene (targets by handle, so a destroyed target
// is noticed), the interface widgets for fades and fills, Time.

#include "engine/tween/ease.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
