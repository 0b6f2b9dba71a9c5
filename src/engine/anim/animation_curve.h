#pragma once
// AnimationCurve: a value over time given by keys with tangents (cubic
// Hermite between keys), clamped before the first and after the last key.
// Clips animate properties with them; game code uses them for tuned motion
// (a flying icon's travelled fraction over time).

#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving it; infinite: hold the value (a step)
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (non-finite ones dropped).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: a smooth start and stop.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Through the points with slopes from their neighbours.
  static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

  // 0 for a curve without keys; the first key's value for NaN.
  float Evaluate(float time) const;
  // Returns the key's index, or -1 when a key already has that time (or it is not finite).
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Time of the last key (0 without keys).
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
