/*
 * Evaluates colour and alpha as two separate key tracks that share one sampling routine. SetKeys
 * cleans and sorts both tracks, and Sample relies on that order when it looks for the pair of keys
 * around a time.
 */
#include "engine/anim/gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Value (*get)(const Key&),
             Lerp lerp) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or after t ends the segment. With two keys at 0.5, t = 0.5 takes the first
    // and anything later blends from the second, giving a hard step.
    if (t > keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Fixed takes the key ahead, not the one behind: with keys at 0 and 0.5, t = 0.2 gives the
    // colour at 0.5.
    if (mode == Gradient::Mode::Fixed) return get(b);
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return lerp(get(a), get(b), f);
  }
  return get(keys.back());
}

Color ColorOf(const GradientColorKey& k) { return k.color; }
float AlphaOf(const GradientAlphaKey& k) { return k.alpha; }

}  // namespace

Gradient Gradient::TwoColors(const Color& from, const Color& to) {
  Gradient g;
  g.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
  return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  auto bad = [](float t) { return !std::isfinite(t); };
  // Dropped before sorting, since a NaN time would break the ordering the sort needs.
  std::erase_if(colorKeys, [&](const GradientColorKey& k) { return bad(k.time); });
  std::erase_if(alphaKeys, [&](const GradientAlphaKey& k) { return bad(k.time); });
  for (auto& k : colorKeys) k.time = Mathf::Clamp01(k.time);
  for (auto& k : alphaKeys) k.time = Mathf::Clamp01(k.time);
  // Stable, so keys with equal times keep the order given, which decides the direction of a step.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colors_ = std::move(colorKeys);
  alphas_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  Color c = Sample(colors_, t, mode, Color::white(), &ColorOf,
                   [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
  // Replaces whatever alpha the colour keys carried.
  c.a = Sample(alphas_, t, mode, 1.0f, &AlphaOf, [](float a, float b, float f) { return a + (b - a) * f; });
  return c;
}

}  // namespace engine
