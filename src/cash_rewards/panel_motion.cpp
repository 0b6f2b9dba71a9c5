/*
 * Advances the shake and the running sequences once a frame. Play stores a sequence with its
 * starting scale and position; Update blends from those towards the step's targets, records them
 * again at each step change, and runs the end callbacks last. Sequences hold a Ref to their
 * object, and one that reads as null ends its sequence on the next Update.
 */
#include "cash_rewards/panel_motion.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"

namespace ringfall::cash_rewards {
namespace {

constexpr float kBack = 1.70158f;
// Shake keys: 0.05 s each, then a 1 s pause.
constexpr float kShakeKeys[] = {0.0f, -30.0f, 15.0f, -30.0f, 15.0f, -30.0f, 15.0f, -11.0f};
constexpr double kShakeStep = 0.05;
constexpr double kShakeMove = kShakeStep * 7;
constexpr double kShakeLeg = kShakeMove + 1.0;

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

// The back eases leave the 0..1 range but still meet both ends: at t = 0.5 OutBack gives about
// 1.088, past the target, and InBack about -0.088, behind the start.
float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InBack:
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::Linear:
      break;
  }
  return t;
}

// A loop is two legs of 1.35 s (0.35 s of keys, 1 s of pause), and fmod folds t into it. At t =
// 0.075 pos is 1.5, halfway between the keys -30 and 15, which gives -7.5.
float PanelMotion::ShakeAngle(double t) {
  t = std::fmod(t, 2.0 * kShakeLeg);
  if (t < 0) t += 2.0 * kShakeLeg;
  double legTime = t < kShakeLeg ? t : t - kShakeLeg;
  if (legTime >= kShakeMove) legTime = kShakeMove;  // the pause holds the last key
  // Backwards on the second leg ("back and forth").
  if (t >= kShakeLeg) legTime = kShakeMove - legTime;
  const double pos = legTime / kShakeStep;
  const int i = static_cast<int>(std::floor(pos));
  // Guards the read of key i + 1, since the last key has no successor.
  if (i >= 7) return kShakeKeys[7];
  const float f = static_cast<float>(pos - i);
  return kShakeKeys[i] + (kShakeKeys[i + 1] - kShakeKeys[i]) * f;
}

void PanelMotion::BeginStep(Sequence& s) {
  engine::GameObject* go = s.target.get();
  s.elapsed = 0.0f;
  if (!go) return;
  s.fromScale = go->transform()->localScale();
  s.fromPosition = go->transform()->localPosition();
}

void PanelMotion::Play(engine::GameObject* target, std::vector<Step> steps, std::function<void()> done) {
  for (auto it = sequences_.begin(); it != sequences_.end(); ++it) {
    if (it->target.get() == target) {
      auto replaced = std::move(it->done);
      // Erased before its callback runs, because that callback may call Play and change the list;
      // the loop must then stop, as the iterator may no longer be valid.
      sequences_.erase(it);
      if (replaced) replaced();
      break;
    }
  }
  if (steps.empty()) {
    if (done) done();
    return;
  }
  Sequence s;
  s.target = target;
  s.steps = std::move(steps);
  s.done = std::move(done);
  BeginStep(s);
  sequences_.push_back(std::move(s));
}

bool PanelMotion::IsPlaying(const engine::GameObject* target) const {
  for (const auto& s : sequences_) {
    if (s.target.get() == target) return true;
  }
  return false;
}

void PanelMotion::Update() {
  const float dt = engine::Time::unscaledDeltaTime;
  if (shaking_) shakeTime_ += dt;
  if (engine::GameObject* icon = shakeTarget_.get()) {
    icon->transform()->SetLocalRotation(
        engine::Quaternion::AngleAxis(static_cast<float>(ShakeAngle(shakeTime_)), engine::Vector3(0, 0, 1)));
  }

  std::vector<std::function<void()>> finished;
  for (size_t i = 0; i < sequences_.size();) {
    Sequence& s = sequences_[i];
    engine::GameObject* go = s.target.get();
    bool over = !go;
    s.elapsed += dt;
    while (!over) {
      const Step& step = s.steps[s.index];
      // A step of zero seconds completes at once, with no division by zero.
      const float t = step.seconds > 0.0f ? std::fmin(1.0f, s.elapsed / step.seconds) : 1.0f;
      const float e = Eased(step.ease, t);
      if (step.scale) go->transform()->SetLocalScale(Lerp(s.fromScale, step.scaleTo, e));
      if (step.move) go->transform()->SetLocalPosition(Lerp(s.fromPosition, step.moveTo, e));
      if (t < 1.0f) break;
      // Time past the step's end carries over: with steps of 0.1 s and 0.2 s and 0.15 s elapsed,
      // the second starts 0.05 s in. It is restored after BeginStep, which zeroes elapsed.
      const float leftover = s.elapsed - step.seconds;
      if (++s.index >= s.steps.size()) {
        over = true;
        break;
      }
      BeginStep(s);
      s.elapsed = leftover;
    }
    if (over) {
      finished.push_back(std::move(s.done));
      sequences_.erase(sequences_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // End steps run after the list is settled: they may start new motions.
  for (auto& done : finished) {
    if (done) done();
  }
}

}  // namespace ringfall::cash_rewards
