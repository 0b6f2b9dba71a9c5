#pragma once
// RGBA colour with float channels in [0, 1].

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(const Color& x, const Color& y, float t);
  // "#rrggbb" or "#rrggbbaa" (the leading '#' optional); nothing on bad input.
  static std::optional<Color> FromHex(std::string_view hex);
  std::string ToHex(bool withAlpha = false) const;
};

}  // namespace engine
