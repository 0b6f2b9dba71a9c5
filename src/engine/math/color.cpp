/*
 * Blends colours and converts them to and from hex text. Parsing goes through bytes and FromRGBA8,
 * while ToHex scales the floats back to bytes.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so a six-digit string gives an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = hex[k];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return std::nullopt;
      // Two digits build one byte: "80" gives 8 * 16 + 0 = 128.
      v = v * 16 + d;
    }
    bytes[i / 2] = static_cast<uint8_t>(v);
  }
  return FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex(bool withAlpha) const {
  // Adding 0.5 rounds to the nearest byte where the cast alone would cut down: 0.5 becomes 128,
  // written "80". Clamping keeps a channel at two digits.
  auto to8 = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char buf[16];
  if (withAlpha) std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", to8(r), to8(g), to8(b), to8(a));
  else std::snprintf(buf, sizeof buf, "#%02x%02x%02x", to8(r), to8(g), to8(b));
  return buf;
}

}  // namespace engine
