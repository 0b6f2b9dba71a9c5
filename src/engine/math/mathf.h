#pragma once
// Scalar helpers with the game engine's usual names.

#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;

  static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
  static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Wraps an angle to [0, 360).
  static float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
  }
  // Shortest signed difference from `from` to `to` in degrees, in (-180, 180].
  static float DeltaAngle(float from, float to) {
    float d = Repeat360(to - from);
    return d > 180.0f ? d - 360.0f : d;
  }
};

}  // namespace engine
