#pragma once
// Animation: value curves and gradients, clips of keyed values and events,
// the Animator state machine (named states, Play by name, the current state
// and its normalized time, a controller swapped with the skin) and the
// Animation clip player.
//
// Owns: clips and controllers (shared, immutable once built) and the two
// player components. Calls: the scene (transforms, active flags) and the
// interface widgets whose alpha and fill clips animate, and Time.

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/gradient.h"
