#pragma once
// Tweens: values that move from where they are to a target over time, on the
// engine clock (scaled by default; SetUpdate(true) for unscaled time, so
// menus animate while the game is paused). Build one with a shortcut
// (engine/tween/shortcuts.h: DOScale, DOMove, DOLocalMove, DORotate, DOFade,
// ...) and configure it by chaining:
//
//   DOScale(panel, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Timing: tweens advance once per frame in the frame loop's dispatcher stage
// (after LateUpdate, before destroys and render), starting in the frame after
// the one that created them. A tween waits out its delay, takes its start
// value then (the target's value at that moment), runs its loops (Restart
// jumps back, Yoyo runs back, Incremental goes on from the end; -1 loops
// forever), calls OnComplete and is killed. The default ease is OutQuad
// (Linear for sequences). A tween whose target object is destroyed dies
// silently: no further values, no callbacks.
//
// A Tween is a handle: copies name the same tween, and a handle to a tween
// that was killed reads as inactive and ignores every call.

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Object;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class Tween {
 public:
  Tween() = default;

  // Not killed (also while paused, delayed or finished but kept).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Part of a sequence (controlled by it).
  bool IsNested() const;
  // One loop without delay, or every loop (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  // Time played past the delay, across loops.
  float Elapsed(bool includeLoops = true) const;

  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshoot);
  // A custom curve from linear to eased progress.
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetDelay(float seconds);
  // `loops` plays in all; -1 for endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: unscaled time (runs at time scale 0).
  Tween& SetUpdate(bool ignoreTimeScale);
  // False: kept after completing, so it can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // The end value is taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Killed silently when `link` is destroyed.
  Tween& SetLink(const GameObject* link);
  // Runs from the given value to the current one; the given value applies at once.
  Tween& From();

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // With `complete`, jumps to the end first (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end (of the current loop when endless) and completes.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values, paused.
  void Rewind();
  // From the start again, playing.
  void Restart();
  // To `seconds` on the whole timeline (delay included).
  void Goto(float seconds, bool andPlay = false);

  friend bool operator==(const Tween& a, const Tween& b) = default;

 protected:
  friend class Sequence;
  friend class Tweens;
  friend struct TweenAccess;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: no tween
};

// A timeline of tweens: Append plays after what is there, Join alongside the
// last appended, Insert at a time. Children must be fresh (not yet played,
// not nested elsewhere) and are controlled by the sequence. Built before it
// starts playing; a sequence that has started refuses changes.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween t);
  Sequence& Join(Tween t);
  Sequence& Insert(float at, Tween t);
  Sequence& Prepend(Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  friend class Tweens;
  using Tween::Tween;
};

// The tween registry.
class Tweens {
 public:
  static Sequence NewSequence();
  // A callback after `delay` seconds (a tween of nothing).
  static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
  // Tweens whose target is `target`; returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static int activeCount();
  // Advances every tween by this frame's time (the dispatcher stage does it).
  static void Update();
};

}  // namespace engine
