#pragma once
// ParticleSystem: a small emitter. Play starts an emission cycle (after the
// start delay) of main.duration seconds, looping or not; particles are born
// from the rate and the bursts, move with their speed and gravity, and take
// colour and size from the over-life modules until their lifetime ends. It
// runs in LateUpdate on the scaled clock (so it follows objects moved in
// Update and pauses with the game), drawing every random number from the
// engine's Random, so a seed replays the same particles.
//
// Play / Stop / Clear / Pause act on the child systems too unless asked not
// to. The renderer draws every live particle as a camera-facing quad from
// CollectDrawList.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/particle_modules.h"
#include "engine/scene/component.h"

namespace engine {

struct ParticleQuad {
  Vector3 position;   // world space
  float size = 1.0f;  // world units, edge of the quad
  Color color;
  float rotation = 0.0f;  // degrees about the view axis
};

// Quads of one system share its texture; batches are in system order.
struct ParticleBatch {
  uint32_t textureOffset = 0;  // a slice of ParticleDrawList::names
  uint32_t textureLength = 0;
  uint32_t first = 0;
  uint32_t count = 0;
};

struct ParticleDrawList {
  std::vector<ParticleQuad> quads;
  std::vector<ParticleBatch> batches;
  std::string names;
  std::string_view TextureOf(const ParticleBatch& b) const {
    return std::string_view(names).substr(b.textureOffset, b.textureLength);
  }
  void Clear() {
    quads.clear();
    batches.clear();
    names.clear();
  }
};

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  std::string texture;  // the particle sprite; empty: a soft dot

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once (playing or not), up to maxParticles.
  void Emit(int count);

  // From Play until it has stopped emitting and its last particle died.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  // Playing or holding particles, this system or (withChildren) one below it.
  bool IsAlive(bool withChildren = true) const;
  const std::vector<Particle>& particles() const { return particles_; }

  // The longest main.duration among the systems of `root` and its active children.
  static float LongestDuration(const GameObject& root);
  float DurationWithChildren() const;

  // Every live particle of every active system, in world space.
  static void CollectDrawList(ParticleDrawList& out);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<ParticleSystem*> Children() const;
  void PlaySelf();
  void StopSelf(StopBehavior behavior);
  void Simulate(float dt);
  void EmitWindow(float from, float to);
  void EmitOne();
  void Finish();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float delayLeft_ = 0.0f;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool registered_ = false;
};

}  // namespace engine
