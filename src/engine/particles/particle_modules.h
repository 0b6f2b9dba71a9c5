#pragma once
// The settings of a ParticleSystem, grouped as effect artists know them:
// main (timing, start values, space), emission (rate and bursts), shape
// (where particles start and which way they go), and colour and size over
// each particle's life.

#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

// A value drawn between min and max (the same when both are equal).
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  constexpr MinMax() = default;
  constexpr MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  // Draws from the engine's Random only when min and max differ.
  float Sample() const;
};

enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct MainModule {
  float duration = 5.0f;  // one emission cycle, seconds
  bool loop = true;
  MinMax startDelay = 0.0f;
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 1.0f;
  MinMax startRotation = 0.0f;  // degrees
  Color startColor = Color::white();
  // With randomBetweenColors, each particle's colour is drawn between the two.
  Color startColor2 = Color::white();
  bool randomBetweenColors = false;
  float gravityModifier = 0.0f;  // times 9.81 down
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool playOnAwake = true;  // plays whenever its object becomes active
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;  // once stopped and every particle gone
  bool useUnscaledTime = false;
  float simulationSpeed = 1.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // into the cycle
  int count = 10;
  int cycles = 1;  // 0: every interval for the rest of the cycle
  float interval = 0.01f;
};

struct EmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

struct ShapeModule {
  enum class Shape { Point, Sphere, Hemisphere, Cone, Circle, Box };
  bool enabled = true;
  Shape shape = Shape::Cone;  // along local +z
  float radius = 1.0f;
  float angle = 25.0f;  // cone opening, degrees
  Vector3 boxSize{1.0f, 1.0f, 1.0f};
};

struct ColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;  // multiplies the start colour
};

struct SizeOverLifetimeModule {
  bool enabled = false;
  AnimationCurve size = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);  // multiplies the start size
};

struct Particle {
  Vector3 position;  // in the system's space
  Vector3 velocity;
  Color startColor;
  Color color;
  float startSize = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;  // degrees about the view axis
  float lifetime = 1.0f;
  float age = 0.0f;
};

}  // namespace engine
