/*
 * Builds keyed curves and evaluates them by cubic Hermite interpolation. The constructor and the
 * factories add keys through AddKey, which keeps `keys_` sorted with no two at the same time.
 * Evaluate depends on that for its binary search and for a non-zero gap between neighbours.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // With equal times AddKey refuses the second key, leaving a constant curve at `valueStart`.
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
  AnimationCurve curve;
  for (const auto& [t, v] : points) curve.AddKey({t, v, 0, 0});
  auto& k = curve.keys_;
  // Runs after all keys are in, since slopes need the sorted neighbours; an end key stands in for
  // its own missing neighbour. Points (0,0), (1,2), (3,3) get slopes 2, 1 and 0.5.
  for (size_t i = 0; i < k.size(); ++i) {
    const Keyframe& a = k[i > 0 ? i - 1 : i];
    const Keyframe& b = k[i + 1 < k.size() ? i + 1 : i];
    const float span = b.time - a.time;
    const float slope = span > 0.0f ? (b.value - a.value) / span : 0.0f;
    k[i].inTangent = k[i].outTangent = slope;
  }
  return curve;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // Tangents are not checked, because Evaluate gives non-finite ones a meaning of their own.
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) return -1;
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto index = it - keys_.begin();
  keys_.insert(it, key);
  return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Time now lies strictly between the first and last key, so the search finds a key that has one
  // before it.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  // A non-finite tangent makes a step: the left value holds until the next key's time.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes over time, but the formula runs on s from 0 to 1, so they are scaled by
  // the gap.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  // For keys (0,0) and (2,10) with flat tangents, time 0.5 gives s = 0.25, a weight of 0.15625 on
  // the right key and a result of 1.5625.
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * m1;
}

}  // namespace engine
