#pragma once
// What a tween moves: a value read and written through a getter and a setter
// on a target object. Shortcuts (shortcuts.h) build these; game code can use
// Tweens::To-style plugins through MakeValueTween for its own values.

#include <functional>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  // False once the target is destroyed (the tween then dies silently).
  virtual bool Alive() const = 0;
  // Reads the start value (the first time the tween runs past its delay).
  virtual void Capture() = 0;
  // Writes the value at eased progress `t` of loop `loop`.
  virtual void Apply(float t, int loop, bool incremental) = 0;
  // Swaps start and end: from the given value to the current one, applied now.
  virtual void MakeFrom() = 0;
  virtual void SetRelative(bool relative) = 0;
  virtual ObjectId targetId() const = 0;
};

namespace tween_detail {
inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 Sub(const Vector3& a, const Vector3& b) { return a - b; }
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float s) { return a * s; }
inline Vector2 Mul(Vector2 a, float s) { return a * s; }
inline Vector3 Mul(const Vector3& a, float s) { return a * s; }
inline Color Mul(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_detail

// A value of type T (float, Vector2, Vector3, Color) moved linearly in eased
// progress. `adjust(start, end)` may rewrite the end once the start is known
// (shortest-way rotations).
template <class T>
class ValuePlugin final : public TweenPlugin {
 public:
  ValuePlugin(const Object* target, std::function<T()> get, std::function<void(const T&)> set, T end)
      : target_(target ? target->instanceId() : ObjectId{}),
        hasTarget_(target != nullptr),
        get_(std::move(get)),
        set_(std::move(set)),
        given_(end) {}

  std::function<void(const T& start, T& end)> adjust;

  bool Alive() const override { return !hasTarget_ || ObjectRegistry::IsAlive(target_); }
  void Capture() override {
    if (captured_) return;
    captured_ = true;
    start_ = get_();
    end_ = relative_ ? tween_detail::Add(start_, given_) : given_;
    if (adjust) adjust(start_, end_);
  }
  void Apply(float t, int loop, bool incremental) override {
    namespace d = tween_detail;
    const T delta = d::Sub(end_, start_);
    T base = start_;
    if (incremental && loop > 0) base = d::Add(base, d::Mul(delta, static_cast<float>(loop)));
    set_(d::Add(base, d::Mul(delta, t)));
  }
  void MakeFrom() override {
    if (captured_ || !Alive()) return;
    captured_ = true;
    end_ = get_();
    start_ = relative_ ? tween_detail::Add(end_, given_) : given_;
    if (adjust) adjust(start_, end_);
    set_(start_);
  }
  void SetRelative(bool relative) override { relative_ = relative; }
  ObjectId targetId() const override { return target_; }

 private:
  ObjectId target_;
  bool hasTarget_;
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T given_;
  T start_{};
  T end_{};
  bool captured_ = false;
  bool relative_ = false;
};

// A tween of `duration` seconds over `plugin`.
Tween MakeTween(std::unique_ptr<TweenPlugin> plugin, float duration);

template <class T>
Tween MakeValueTween(const Object* target, std::function<T()> get, std::function<void(const T&)> set, T end,
                     float duration) {
  return MakeTween(std::make_unique<ValuePlugin<T>>(target, std::move(get), std::move(set), end), duration);
}

}  // namespace engine
