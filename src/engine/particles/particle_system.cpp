/*
 * Runs emitters from start to stop action: PlaySelf opens a cycle, LateUpdate hands scaled time to
 * Simulate, and Simulate ages particles, has EmitWindow make births and calls Finish once emission
 * is over and the list is empty. playing_ stays set until Finish, while emitting_ drops when
 * births end, so leftover particles keep moving. Enabled systems enter themselves in one shared
 * list, which CollectDrawList walks to build world-space quads.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Bounds both maxParticles and a single Emit call, whatever the settings ask for.
constexpr int kParticleCap = 100000;

std::vector<ParticleSystem*>& Live() {
  static std::vector<ParticleSystem*> live;
  return live;
}

// Turns negative, infinite and NaN settings into 0, so callers need no checks of their own.
float Positive(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

Vector3 RandomUnitVector() {
  // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
  const float z = Random::Range(-1.0f, 1.0f);
  const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
  // Radius of the sphere's slice at height z: z = 0.6 gives 0.8, and the result has length 1.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

float MinMax::Sample() const {
  // Equal ends return without a draw, which leaves the random sequence where it was. With a
  // non-finite end, a finite min is still used, otherwise 0.
  if (min == max || !std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.0f;
  return Random::Range(std::min(min, max), std::max(min, max));
}

// Leaves no dangling pointer behind for CollectDrawList.
ParticleSystem::~ParticleSystem() { std::erase(Live(), this); }

void ParticleSystem::OnEnable() {
  // A second entry in the list would draw the same particles twice.
  if (!registered_) {
    Live().push_back(this);
    registered_ = true;
  }
  // A system disabled while playing keeps playing_ and its particles, so enabling it carries on
  // instead of restarting.
  if (main.playOnAwake && !playing_) PlaySelf();
}

void ParticleSystem::OnDisable() {
  std::erase(Live(), this);
  registered_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Children() const {
  std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>(false);
  // Callers handle this system themselves before they go through the children.
  std::erase(all, this);
  return all;
}

void ParticleSystem::PlaySelf() {
  // Play on a paused system only resumes it; cycle time, delay and carry stay as they were.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_ && emitting_) return;
  // A stopped system starts a new cycle; particles still alive stay.
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  delayLeft_ = Positive(main.startDelay.Sample());
  const int cap = std::clamp(main.maxParticles, 0, kParticleCap);
  // Reserves at most 4096 slots up front; with a larger cap the vector grows when needed.
  particles_.reserve(static_cast<size_t>(std::min(cap, 4096)));
}

void ParticleSystem::Play(bool withChildren) {
  PlaySelf();
  if (withChildren) {
    for (ParticleSystem* c : Children()) c->PlaySelf();
  }
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  emitting_ = false;
  // LateUpdate skips paused systems, so the pause must end for the remaining particles to age out.
  paused_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
  // With no particles to wait for, the stop action runs at once; otherwise Simulate calls Finish
  // after the last one dies.
  if (particles_.empty() && playing_) Finish();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  StopSelf(behavior);
  if (withChildren) {
    for (ParticleSystem* c : Children()) c->StopSelf(behavior);
  }
}

void ParticleSystem::Pause(bool withChildren) {
  // Only a playing system may be paused: PlaySelf returns early on paused_, so a stopped one
  // marked paused would not start on the next Play.
  if (playing_) paused_ = true;
  if (withChildren) {
    for (ParticleSystem* c : Children()) {
      if (c->playing_) c->paused_ = true;
    }
  }
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) {
    for (ParticleSystem* c : Children()) c->particles_.clear();
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // A paused system counts as alive, because pausing leaves playing_ set.
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* c : Children()) {
    if (c->playing_ || !c->particles_.empty()) return true;
  }
  return false;
}

float ParticleSystem::LongestDuration(const GameObject& root) {
  float longest = 0.0f;
  for (const ParticleSystem* ps : root.GetComponentsInChildren<ParticleSystem>(false)) {
    // Start delay and particle lifetime are not counted: a duration of 2 with a lifetime of 5
    // gives 2.
    longest = std::max(longest, Positive(ps->main.duration));
  }
  return longest;
}

float ParticleSystem::DurationWithChildren() const { return gameObject() ? LongestDuration(*gameObject()) : 0.0f; }

void ParticleSystem::EmitOne() {
  const int cap = std::clamp(main.maxParticles, 0, kParticleCap);
  if (static_cast<int>(particles_.size()) >= cap) return;
  Vector3 pos;
  Vector3 dir{0.0f, 0.0f, 1.0f};
  if (shape.enabled) {
    const float radius = Positive(shape.radius);
    switch (shape.shape) {
      case ShapeModule::Shape::Point:
        break;
      case ShapeModule::Shape::Sphere:
      case ShapeModule::Shape::Hemisphere: {
        dir = RandomUnitVector();
        // Mirrors the lower half upwards, which keeps the directions uniform without drawing
        // again.
        if (shape.shape == ShapeModule::Shape::Hemisphere) dir.z = std::fabs(dir.z);
        // The factor is uniform along the ray, so births crowd towards the centre.
        pos = dir * (radius * Random::Value());
        break;
      }
      case ShapeModule::Shape::Cone:
      case ShapeModule::Shape::Circle: {
        const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
        const float r = std::sqrt(Random::Value());  // uniform over the disc
        const Vector3 onDisc{std::cos(a) * r, std::sin(a) * r, 0.0f};
        pos = onDisc * radius;
        if (shape.shape == ShapeModule::Shape::Circle) {
          dir = onDisc.sqrMagnitude() > 0.0f ? onDisc.normalized() : Vector3{1, 0, 0};
        } else {
          // onDisc lies in a unit disc, so a birth at the rim leans by the full angle and one at
          // the centre goes straight ahead; 25 degrees gives a spread of about 0.466. The clamp
          // stops short of 90, where the tangent grows without bound.
          const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
          dir = Vector3{onDisc.x * spread, onDisc.y * spread, 1.0f}.normalized();
        }
        break;
      }
      case ShapeModule::Shape::Box:
        pos = {Random::Range(-0.5f, 0.5f) * shape.boxSize.x, Random::Range(-0.5f, 0.5f) * shape.boxSize.y,
               Random::Range(-0.5f, 0.5f) * shape.boxSize.z};
        break;
    }
  }
  Particle p;
  const float speed = main.startSpeed.Sample();
  p.velocity = dir * speed;
  p.position = pos;
  // World particles take the pose once, at birth, and no longer follow the object; local ones get
  // it in CollectDrawList.
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(dir) * speed;
  }
  p.lifetime = Positive(main.startLifetime.Sample());
  p.startSize = std::max(0.0f, main.startSize.Sample());
  p.size = p.startSize;
  p.rotation = main.startRotation.Sample();
  p.startColor = main.randomBetweenColors ? Color::Lerp(main.startColor, main.startColor2, Random::Value())
                                          : main.startColor;
  p.color = p.startColor;
  // A particle with no lifetime is dropped only here, after its random draws, so the sequence
  // advances all the same.
  if (p.lifetime > 0.0f) particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < std::min(count, kParticleCap); ++i) EmitOne();
}

// Births in the cycle window [from, to).
void ParticleSystem::EmitWindow(float from, float to) {
  if (!emission.enabled || to <= from) return;
  const float rate = Positive(emission.rateOverTime);
  // Carries the fraction between frames: at rate 10 and steps of 0.016 each adds 0.16, so the
  // seventh reaches 1.12, one particle is born and 0.12 stays.
  rateCarry_ += rate * (to - from);
  const float whole = std::floor(rateCarry_);
  rateCarry_ -= whole;
  Emit(static_cast<int>(std::min(whole, static_cast<float>(kParticleCap))));
  for (const ParticleBurst& b : emission.bursts) {
    const float interval = std::max(Positive(b.interval), 0.001f);
    // Zero cycles becomes a large bound, and the break at the window's end stops the loop.
    const int cycles = b.cycles <= 0 ? 1 << 20 : std::min(b.cycles, 1 << 20);
    for (int k = 0; k < cycles; ++k) {
      const float at = b.time + interval * static_cast<float>(k);
      if (at >= to) break;
      // The half-open window fires a burst on a frame boundary once: time 1, interval 0.5 and 3
      // cycles fall at 1, 1.5 and 2, and [1.5, 1.6) takes only the second.
      if (at >= from) Emit(b.count);
    }
  }
}

void ParticleSystem::Finish() {
  // Flags are cleared before the stop action, so a Stop made during it cannot enter Finish again.
  playing_ = false;
  emitting_ = false;
  switch (main.stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case StopAction::Destroy:
      Object::Destroy(gameObject());
      break;
  }
}

void ParticleSystem::Simulate(float dt) {
  // Age and move what is there, then add this frame's births.
  const float gravity = kGravity * (std::isfinite(main.gravityModifier) ? main.gravityModifier : 0.0f);
  Vector3 g{0.0f, -gravity * dt, 0.0f};
  // Local velocities are in the object's frame, so gravity is turned into it to keep pulling down
  // in the world.
  if (main.simulationSpace == SimulationSpace::Local) g = transform()->InverseTransformDirection(g);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Fills the gap with the last particle and keeps i, since the one moved in has not been aged
      // yet. Particle order is not preserved.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.color = colorOverLifetime.enabled ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(life)) : p.startColor;
    p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(life) : p.startSize;
    ++i;
  }
  if (emitting_) {
    float left = dt;
    // The delay uses only its share of the frame: 0.01 left of a 0.016 step leaves 0.006 for
    // emission.
    if (delayLeft_ > 0.0f) {
      const float wait = std::min(delayLeft_, left);
      delayLeft_ -= wait;
      left -= wait;
    }
    // A cycle lasts at least a hundredth of a second, so bursts at 0 still fire.
    const float duration = std::max(Positive(main.duration), 0.01f);
    while (left > 0.0f && emitting_) {
      // Splits a frame at the cycle's end: at 0.9 of a 1 second loop, a step of 0.3 emits [0.9,
      // 1.0) and then [0, 0.2).
      const float step = std::min(left, duration - cycleTime_);
      EmitWindow(cycleTime_, cycleTime_ + step);
      cycleTime_ += step;
      left -= step;
      if (cycleTime_ >= duration) {
        if (main.loop) {
          cycleTime_ = 0.0f;
        } else {
          cycleTime_ = duration;
          emitting_ = false;
        }
      }
    }
  }
  // Comes last because the stop action may deactivate or destroy the object.
  if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::LateUpdate() {
  if (!playing_ || paused_) return;
  float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * main.simulationSpeed;
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  // A zero step, as when the game clock stands still, leaves ages, births and the stop action
  // untouched.
  if (dt == 0.0f) return;
  Simulate(dt);
}

void ParticleSystem::CollectDrawList(ParticleDrawList& out) {
  out.Clear();
  for (const ParticleSystem* ps : Live()) {
    if (!ps->isActiveAndEnabled() || ps->particles_.empty()) continue;
    ParticleBatch batch;
    batch.first = static_cast<uint32_t>(out.quads.size());
    // Stores an offset, not a pointer, because names may reallocate as later systems append to it.
    batch.textureOffset = static_cast<uint32_t>(out.names.size());
    batch.textureLength = static_cast<uint32_t>(ps->texture.size());
    out.names += ps->texture;
    const bool local = ps->main.simulationSpace == SimulationSpace::Local;
    // The system's pose once, not a walk up the parents per particle.
    const Transform* t = ps->transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    const Vector3 scale = t->lossyScale();
    for (const Particle& p : ps->particles_) {
      const Vector3 world = local ? origin + rotation * Vector3::Scale(scale, p.position) : p.position;
      out.quads.push_back({world, p.size, p.color, p.rotation});
    }
    batch.count = static_cast<uint32_t>(out.quads.size()) - batch.first;
    out.batches.push_back(batch);
  }
}

}  // namespace engine
