/*
 * Computes the eased progress of a tween from its linear progress. EaseValue first settles NaN and
 * the two ends, then picks a formula by Ease. The bounce and elastic curves share one Out helper
 * each, which is mirrored for In and squeezed into each half of the range for InOut. No state is
 * kept between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas that touch 1 where they join, because n is d squared. At t = 1 / 2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. Changing one constant alone
// opens a jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t, float amplitude) {
  // The decaying wave has not quite died out at t = 1, so the ends are returned exactly.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float period = 0.3f;
  // asin accepts at most 1, so a must not fall below 1. The phase s makes the curve start at 0:
  // with a = 1, s is 0.075 and the sine is -1 at t = 0.
  const float a = std::fmax(amplitude, 1.0f);
  const float s = period / (2.0f * kPi) * std::asin(1.0f / a);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  // NaN would fail both end checks below and run on into the curves.
  if (std::isnan(t)) return 0.0f;
  // Exact ends, whatever rounding the curves have.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5 here: 2 * 0.25 = 0.5. Higher powers need larger factors, up to 16
      // for the fifth.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      const float u = 1.0f - t;
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      const float u = 1.0f - t;
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic:
      // The default overshoot divides to an amplitude of 1.
      return 1.0f - OutElastic(1.0f - t, s / kDefaultOvershoot);
    case Ease::OutElastic:
      return OutElastic(t, s / kDefaultOvershoot);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, s / kDefaultOvershoot))
                      : 0.5f * OutElastic(2.0f * t - 1.0f, s / kDefaultOvershoot) + 0.5f;
    case Ease::InBack:
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, so the larger k keeps the dip near 0.1 for the default
      // overshoot, about the same as InBack.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace engine
