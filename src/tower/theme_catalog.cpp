/*
 * Holds the fixed level looks and colour palettes as constant tables. Each table is a
 * function-local static, built on the first call and handed out by const reference, so callers
 * share one copy that stays valid for later calls. Colours are written as 8-bit channels through
 * one helper, while an absent optional or the clear light marks a value the look leaves to someone
 * else.
 */
#include "tower/theme_catalog.h"

namespace ringfall::tower {
namespace {

// Channels must be 0 to 255: the casts wrap instead of clamping, so 300 would become 44. Alpha
// defaults to opaque.
constexpr engine::Color Rgb(int r, int g, int b, int a = 255) {
  return engine::Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                  static_cast<uint8_t>(a));
}
// Theme::ambientLight falls back to the base light on exactly this value. Black written as Rgb(0,
// 0, 0) has alpha 255 and so still counts as a light of its own.
constexpr engine::Color kNoLight = engine::Color::clear();

}  // namespace

// Rows are filled by position, so they must follow the field order of ThemeLook. A row too many
// does not compile, but a row too few leaves a last look whose name is null. The glassy rows also
// carry plate alphas below 255, such as 215, while their poles stay opaque.
const std::array<ThemeLook, 15>& ThemeLooks() {
  static const std::array<ThemeLook, 15> looks = {{
      {"Classic", Defualt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, kNoLight, std::nullopt,
       false},
      {"Ice Glass", Boli, Rgb(0, 144, 222, 215), Rgb(0, 141, 238, 215), Rgb(67, 0, 7, 200), Rgb(210, 240, 255), true,
       Rgb(230, 245, 255), Rgb(30, 60, 96), true},
      {"Rose Glass", Boli, Rgb(255, 58, 137, 215), Rgb(255, 59, 134, 215), Rgb(12, 22, 62, 210), Rgb(255, 227, 236),
       true, kNoLight, Rgb(80, 30, 60), false},
      {"Candy", Cake, Rgb(245, 0, 108), Rgb(244, 0, 113), Rgb(10, 32, 52), Rgb(250, 245, 230), false,
       Rgb(255, 240, 245), Rgb(255, 170, 200), true},
      {"Sweet Glass", Boli, Rgb(0, 159, 29, 215), Rgb(28, 158, 65, 215), Rgb(59, 12, 7, 210), Rgb(235, 255, 240), true,
       kNoLight, Rgb(20, 70, 50), false},
      {"Orchard", ShuiGuo, Rgb(170, 114, 0), Rgb(182, 107, 5), Rgb(59, 12, 12), Rgb(224, 238, 212), false,
       Rgb(255, 250, 230), Rgb(130, 195, 121), true},
      {"Dragonfruit", ShuiGuo_HuoLongGuo, Rgb(244, 7, 111), Rgb(228, 52, 129), Rgb(29, 29, 29), Rgb(218, 240, 210),
       false, kNoLight, Rgb(255, 220, 235), true},
      {"Midnight", Defualt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, Rgb(170, 180, 220),
       Rgb(16, 20, 44), false},
      {"Metro", ChenShi, Rgb(112, 125, 151), Rgb(112, 126, 146), Rgb(45, 23, 5), Rgb(233, 234, 236), false, kNoLight,
       Rgb(61, 78, 104), true},
      {"Bakery", Cake, Rgb(166, 115, 13), Rgb(170, 113, 32), Rgb(22, 26, 48), Rgb(255, 250, 240), false, kNoLight,
       Rgb(211, 171, 139), false},
      {"Orbit", TaiKong, Rgb(110, 124, 165), Rgb(0, 137, 162), Rgb(66, 0, 20), Rgb(230, 234, 242), false,
       Rgb(190, 200, 255), Rgb(8, 10, 30), true},
      {"Grove", ShuiGuo, Rgb(96, 137, 29), Rgb(93, 137, 41), Rgb(59, 12, 12), Rgb(242, 232, 224), false, kNoLight,
       Rgb(210, 240, 170), false},
      {"Skyline", ChenShi, Rgb(148, 121, 67), Rgb(137, 124, 98), Rgb(28, 28, 35), Rgb(235, 233, 231), false,
       Rgb(255, 230, 200), Rgb(250, 170, 120), true},
      {"Pitaya", ShuiGuo_HuoLongGuo, Rgb(248, 0, 83), Rgb(227, 58, 114), Rgb(16, 26, 56), Rgb(220, 239, 215), false,
       kNoLight, Rgb(140, 40, 90), false},
      {"Sunset", Defualt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, Rgb(255, 220, 190),
       std::nullopt, true},
  }};
  return looks;
}

// Positional again: ball, platform, pole, deadly, background. Platform and pole are easy to swap
// unnoticed, since both are plain colours.
const std::array<Palette, kPaletteCount>& Palettes() {
  static const std::array<Palette, kPaletteCount> palettes = {{
      {Rgb(230, 40, 60), Rgb(25, 127, 219), Rgb(235, 235, 240), Rgb(62, 7, 13), Rgb(52, 73, 110)},
      {Rgb(250, 200, 40), Rgb(229, 65, 6), Rgb(250, 240, 220), Rgb(44, 22, 29), Rgb(255, 190, 140)},
      {Rgb(60, 200, 120), Rgb(147, 103, 207), Rgb(238, 231, 248), Rgb(65, 2, 12), Rgb(40, 30, 70)},
      {Rgb(255, 120, 40), Rgb(29, 140, 125), Rgb(220, 245, 240), Rgb(60, 10, 18), Rgb(20, 60, 70)},
      {Rgb(240, 70, 150), Rgb(167, 115, 4), Rgb(255, 245, 225), Rgb(58, 10, 29), Rgb(255, 230, 170)},
      {Rgb(80, 160, 255), Rgb(228, 64, 64), Rgb(250, 230, 230), Rgb(27, 27, 41), Rgb(100, 30, 40)},
      {Rgb(250, 230, 60), Rgb(99, 116, 225), Rgb(228, 233, 255), Rgb(61, 9, 0), Rgb(20, 25, 70)},
      {Rgb(170, 90, 255), Rgb(48, 143, 48), Rgb(235, 250, 230), Rgb(59, 12, 12), Rgb(30, 70, 40)},
      {Rgb(255, 90, 90), Rgb(224, 56, 140), Rgb(255, 240, 245), Rgb(18, 30, 52), Rgb(250, 210, 230)},
      {Rgb(60, 220, 220), Rgb(194, 99, 0), Rgb(255, 240, 220), Rgb(52, 17, 17), Rgb(80, 40, 20)},
  }};
  return palettes;
}

// Independent of the palette in use. The colour itself is opaque, so it brings no transparency to
// the see-through look.
engine::Color SuperBallColor() { return Rgb(255, 140, 20); }

}  // namespace ringfall::tower
