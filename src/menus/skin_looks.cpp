/*
 * Holds the look of each skin, a pattern with three colours, and derives icon and pattern names
 * from ids and enum values. A skin's id is its position in the table, so reordering entries
 * changes the look of existing skins.
 */
#include "menus/skin_looks.h"

#include <cstdio>

namespace ringfall::menus {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full opacity: 0xFF5252 gives red 255/255 = 1 and
// green and blue 82/255, about 0.32.
constexpr engine::Color Hex(unsigned rgb) {
  return engine::Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

const std::array<SkinLook, kSkinCount>& SkinLooks() {
  using P = SkinPattern;
  // Built at the first call and kept until the program ends, so the references handed out by
  // SkinLooks and SkinLookOf stay valid.
  static const std::array<SkinLook, kSkinCount> looks = {{
      {P::Plain, Hex(0xFF5252), Hex(0xFFCDD2), Hex(0xFF8A80)},
      {P::Plain, Hex(0xFFB300), Hex(0xFFECB3), Hex(0xFFD54F)},
      {P::Plain, Hex(0x66BB6A), Hex(0xC8E6C9), Hex(0xA5D6A7)},
      {P::Plain, Hex(0x42A5F5), Hex(0xBBDEFB), Hex(0x90CAF9)},
      {P::Stripes, Hex(0xAB47BC), Hex(0xEAD1EE), Hex(0xCE93D8)},
      {P::Stripes, Hex(0x26C6DA), Hex(0xC9F1F6), Hex(0x80DEEA)},
      {P::Halves, Hex(0xEF5350), Hex(0x7A3340), Hex(0xFFFFFF)},
      {P::Halves, Hex(0x5C6BC0), Hex(0x373F6E), Hex(0x9FA8DA)},
      {P::Dots, Hex(0xFFCA28), Hex(0xFFF2C9), Hex(0xFFE082)},
      {P::Dots, Hex(0xEC407A), Hex(0xFACFDE), Hex(0xF48FB1)},
      {P::Star, Hex(0x29B6F6), Hex(0xFFF59D), Hex(0xFFF59D)},
      {P::Star, Hex(0xFF7043), Hex(0xFFF59D), Hex(0xFFAB91)},
      {P::Eight, Hex(0x212121), Hex(0xFFFFFF), Hex(0x616161)},
      {P::Beach, Hex(0xFFFFFF), Hex(0xE53935), Hex(0x1E88E5)},
      {P::Ring, Hex(0x7E57C2), Hex(0xFFE082), Hex(0xB39DDB)},
      {P::Ring, Hex(0x26A69A), Hex(0xFFE082), Hex(0x80CBC4)},
      {P::Face, Hex(0xFFD54F), Hex(0x263238), Hex(0xFFF176)},
      {P::Face, Hex(0x81D4FA), Hex(0x263238), Hex(0xE1F5FE)},
      {P::Swirl, Hex(0xF06292), Hex(0xFBD8E4), Hex(0xF8BBD0)},
      {P::Swirl, Hex(0x9CCC65), Hex(0xE6F2D8), Hex(0xC5E1A5)},
  }};
  return looks;
}

// Unknown ids get the look of skin 0, whereas SkinIconName answers them with the lock icon.
const SkinLook& SkinLookOf(int id) {
  const auto& looks = SkinLooks();
  return id >= 0 && id < kSkinCount ? looks[id] : looks[0];
}

std::string SkinIconName(int id) {
  if (id < 0 || id >= kSkinCount) return "icon_lock";
  char buffer[16];
  // Two digits with a leading zero: id 7 becomes "skin_07".
  std::snprintf(buffer, sizeof buffer, "skin_%02d", id);
  return buffer;
}

const char* PatternName(SkinPattern pattern) {
  switch (pattern) {
    case SkinPattern::Plain:
      return "plain";
    case SkinPattern::Stripes:
      return "stripes";
    case SkinPattern::Halves:
      return "halves";
    case SkinPattern::Dots:
      return "dots";
    case SkinPattern::Star:
      return "star";
    case SkinPattern::Eight:
      return "eight";
    case SkinPattern::Beach:
      return "beach";
    case SkinPattern::Ring:
      return "ring";
    case SkinPattern::Face:
      return "face";
    case SkinPattern::Swirl:
      return "swirl";
  }
  // Reached for a value outside the enumerators. With no default case, compilers can warn when a
  // new pattern lacks its name.
  return "plain";
}

}  // namespace ringfall::menus
