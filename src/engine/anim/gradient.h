#pragma once
// Gradient: a colour over [0, 1] from colour keys and alpha keys, blended
// linearly between keys (or held with Fixed). Particles colour by it over
// their life; labels pick random colours from one.

#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha ignored
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

class Gradient {
 public:
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  // A gradient from one colour (with its alpha) to another.
  static Gradient TwoColors(const Color& from, const Color& to);

  // Keys in any order (sorted here). No colour keys: white; no alpha keys: opaque.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  Color Evaluate(float time) const;

  Mode mode = Mode::Blend;
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine
