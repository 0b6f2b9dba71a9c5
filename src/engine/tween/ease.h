#pragma once
// Easing functions: map the linear progress t in [0, 1] of a tween to the
// eased progress (0 at 0, 1 at 1; Back and Elastic overshoot in between).

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is the Back amount (and the Elastic amplitude, at least 1).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
