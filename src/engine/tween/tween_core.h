#pragma once
// The tween registry's records (internal to engine/tween): one TweenCore per
// tween or sequence, in slots whose generation makes stale handles harmless.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/object_id.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_plugin.h"

namespace engine::tween_detail {

struct Child {
  float at = 0.0f;
  uint32_t slot = 0;  // the child tween, when not a callback
  uint32_t generation = 0;
  std::function<void()> callback;
  bool fired = false;
};

struct TweenCore {
  uint32_t generation = 1;
  bool used = false;   // the slot holds a tween
  bool alive = false;  // not killed
  bool isSequence = false;
  bool nested = false;
  bool playing = true;
  bool started = false;  // start values taken
  bool complete = false;
  bool autoKill = true;
  bool unscaled = false;
  int createdFrame = 0;

  float duration = 0.0f;  // one loop
  float delay = 0.0f;
  int loops = 1;  // -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  std::function<float(float)> curve;

  float position = 0.0f;  // on the whole timeline, delay included
  int loopIndex = 0;
  int completedLoops = 0;

  bool hasLink = false;
  ObjectId link;
  std::unique_ptr<TweenPlugin> plugin;

  // Sequences.
  std::vector<Child> children;  // sorted by `at`, insertion order among equals
  float lastAppendAt = 0.0f;
  float seqTime = 0.0f;  // the sequence time last applied

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  float Total() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
  }
};

}  // namespace engine::tween_detail

namespace engine {
// Builds handles for the registry.
struct TweenAccess {
  static Tween Make(uint32_t slot, uint32_t generation) { return Tween(slot, generation); }
};
}  // namespace engine
