#pragma once
// Particles: small emitters for splashes, sparkles, fireworks and trails.
//
// Owns: ParticleSystem components, their particles and the per-frame list
// of camera-facing quads the renderer draws. Calls: the scene (transforms,
// children, destroy), Time, the engine Random, and the value curves and
// gradients of engine/anim.

#include "engine/particles/particle_modules.h"
#include "engine/particles/particle_system.h"
