/*
 * Stores the curves and events of a clip and applies them to an object tree. A player turns its
 * running time into clip time with WrapClipTime and passes that to SampleAnimation, which finds
 * each curve's target and writes one property. ForEachPassedEvent takes the unwrapped times before
 * and after the step instead, since wrapped time would hide how many loops the step crossed.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// Bounds the callbacks of one long step over a short looping clip: at length 0.001 a step of one
// second passes an event about 1000 times. Events beyond the cap are dropped, not delayed.
constexpr int kMaxEventsPerStep = 256;

void Apply(GameObject& go, AnimatedProperty p, float v) {
  Transform* t = go.transform();
  switch (p) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ: {
      // Each curve drives one axis, so the other two are read back and kept.
      Vector3 pos = t->localPosition();
      (p == AnimatedProperty::LocalPositionX ? pos.x : p == AnimatedProperty::LocalPositionY ? pos.y : pos.z) = v;
      t->SetLocalPosition(pos);
      return;
    }
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ: {
      Vector3 s = t->localScale();
      (p == AnimatedProperty::LocalScaleX ? s.x : p == AnimatedProperty::LocalScaleY ? s.y : s.z) = v;
      t->SetLocalScale(s);
      return;
    }
    case AnimatedProperty::LocalEulerX:
    case AnimatedProperty::LocalEulerY:
    case AnimatedProperty::LocalEulerZ: {
      Vector3 e = t->localEulerAngles();
      (p == AnimatedProperty::LocalEulerX ? e.x : p == AnimatedProperty::LocalEulerY ? e.y : e.z) = v;
      t->SetLocalEulerAngles(e);
      return;
    }
    case AnimatedProperty::ActiveSelf: {
      const bool on = v > 0.5f;
      if (go.activeSelf() != on) go.SetActive(on);
      return;
    }
    case AnimatedProperty::GraphicAlpha:
      if (Graphic* g = go.GetComponent<Graphic>()) g->color.a = v;
      return;
    case AnimatedProperty::ImageFillAmount:
      if (Image* i = go.GetComponent<Image>()) i->SetFillAmount(v);
      return;
    case AnimatedProperty::CanvasGroupAlpha:
      if (CanvasGroup* c = go.GetComponent<CanvasGroup>()) c->alpha = v;
      return;
  }
}

}  // namespace

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  // The length only grows: replacing a curve that ended at 2 with one ending at 1 leaves it at 2.
  length_ = std::max(length_, curve.endTime());
  for (AnimationBinding& b : curves_) {
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  }
  curves_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string eventName, std::function<void()> callback) {
  if (!std::isfinite(time)) return;
  time = std::max(0.0f, time);
  // upper_bound places an event after those with the same time, so equal times keep the order in
  // which they were added.
  const auto it = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, {time, std::move(eventName), std::move(callback)});
}

float WrapClipTime(WrapMode mode, float length, float time) {
  if (!std::isfinite(time) || time <= 0.0f || length <= 0.0f) return 0.0f;
  switch (mode) {
    case WrapMode::Loop:
      return std::fmod(time, length);
    case WrapMode::PingPong: {
      const float cycle = std::fmod(time, 2.0f * length);
      // With length 2, time 3 gives 4 - 3 = 1 on the way back, and time 5 gives 1 on the way out
      // again.
      return cycle <= length ? cycle : 2.0f * length - cycle;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return std::min(time, length);
  }
  return time;
}

float AnimationClip::WrapTime(float time) const { return WrapClipTime(wrapMode, length_, time); }

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  for (const AnimationBinding& b : curves_) {
    GameObject* target = &root;
    if (!b.path.empty()) {
      Transform* found = root.transform()->Find(b.path);
      if (!found) continue;
      target = found->gameObject();
    }
    Apply(*target, b.property, b.curve.Evaluate(time));
  }
}

void ForEachPassedEvent(const AnimationClip& clip, float from, float to,
                        const std::function<void(const AnimationEvent&)>& fire) {
  const auto& events = clip.events();
  // Written as !(to >= from) so that a NaN is refused too.
  if (events.empty() || !(to >= from) || !std::isfinite(to)) return;
  const float length = clip.length();
  int fired = 0;
  // An event at 0 fires on the first frame of play.
  auto passed = [&](float t) { return (t > from || (from <= 0.0f && t == 0.0f && to > from)) && t <= to; };
  if (!clip.isLooping() || length <= 0.0f) {
    for (const AnimationEvent& e : events) {
      if (passed(e.time) && fired++ < kMaxEventsPerStep) fire(e);
    }
    return;
  }
  // Looping: walk the cycles the step covers.
  const float firstCycle = std::floor(std::max(from, 0.0f) / length);
  // With length 1, a step from 0.9 to 2.1 and an event at 0.5, cycles 0, 1 and 2 put it at 0.5,
  // 1.5 and 2.5; only 1.5 lies in the step.
  for (float cycle = firstCycle; cycle * length <= to && fired < kMaxEventsPerStep; cycle += 1.0f) {
    for (const AnimationEvent& e : events) {
      if (e.time > length) continue;
      float t = e.time;
      // Odd cycles run backwards: with length 1, an event at 0.25 falls in cycle 1 at 1 + 0.75 =
      // 1.75, which WrapClipTime maps to 0.25.
      if (clip.wrapMode == WrapMode::PingPong && static_cast<int64_t>(cycle) % 2 != 0) t = length - e.time;
      const float at = cycle * length + t;
      if (passed(at) && fired++ < kMaxEventsPerStep) fire(e);
    }
  }
}

}  // namespace engine
