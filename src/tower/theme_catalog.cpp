/*
 * Holds the scene's looks and palettes as constant tables, built on first use and handed out by
 * reference. The scene code turns them into materials, template names and Theme settings, and
 * finds entries by position. An absent colour in a look is meaningful: it leaves that part to the
 * palette, so it must not be replaced by a default colour.
 */
#include "tower/theme_catalog.h"

namespace tower {
namespace {

// Takes ints so the tables can use plain numbers. The casts keep the low eight bits, so components
// must stay within 0 to 255: 256 would turn into 0.
constexpr engine::Color Rgb(int r, int g, int b, int a = 255) {
  return engine::Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                  static_cast<uint8_t>(a));
}
// Marks a look without a light of its own; Theme::ambientLight() compares against this exact value
// and then uses the base light.
constexpr engine::Color kNoLight = engine::Color::clear();

}  // namespace

// The position of a row is the theme's index, shared by its materials and templates, so reordering
// rows gives an index a different look. The name becomes part of template and material names and
// must be unique and not null.
const std::array<ThemeLook, 15>& ThemeLooks() {
  // Columns are name, kind, plate, city plate, deadly plate, pole, glassy, light, background,
  // effect. Midnight, for example, leaves its four plate and pole colours to the palette but sets
  // a light and a dark backdrop. See-through plates need both an alpha below 255, here 170, and
  // the glassy flag that moves them to the transparent queue. A row left out still compiles and
  // leaves an empty last entry with a null name, so keep all 15.
  static const std::array<ThemeLook, 15> looks = {{
      {"Classic", Defualt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, kNoLight, std::nullopt, false},
      {"Ice Glass", Boli, Rgb(170, 225, 255, 170), Rgb(120, 200, 255, 170), Rgb(255, 70, 90, 200), Rgb(210, 240, 255), true, Rgb(230, 245, 255), Rgb(30, 60, 96), true},
      {"Rose Glass", Boli, Rgb(255, 180, 210, 170), Rgb(255, 150, 190, 170), Rgb(180, 20, 60, 210), Rgb(255, 225, 235), true, kNoLight, Rgb(80, 30, 60), false},
      {"Candy", Cake, Rgb(255, 214, 232), Rgb(255, 190, 220), Rgb(120, 40, 90), Rgb(250, 245, 230), false, Rgb(255, 240, 245), Rgb(255, 170, 200), true},
      {"Sweet Glass", Boli, Rgb(200, 255, 210, 170), Rgb(170, 240, 190, 170), Rgb(230, 60, 40, 210), Rgb(235, 255, 240), true, kNoLight, Rgb(20, 70, 50), false},
      {"Orchard", ShuiGuo, Rgb(255, 200, 90), Rgb(250, 170, 60), Rgb(150, 30, 30), Rgb(120, 180, 70), false, Rgb(255, 250, 230), Rgb(120, 190, 110), true},
      {"Dragonfruit", ShuiGuo_HuoLongGuo, Rgb(250, 90, 160), Rgb(230, 70, 140), Rgb(40, 40, 40), Rgb(120, 200, 90), false, kNoLight, Rgb(255, 220, 235), true},
      {"Midnight", Defualt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, Rgb(170, 180, 220), Rgb(16, 20, 44), false},
      {"Metro", ChenShi, Rgb(200, 205, 215), Rgb(150, 160, 175), Rgb(230, 120, 30), Rgb(90, 95, 105), false, kNoLight, Rgb(70, 90, 120), true},
      {"Bakery", Cake, Rgb(250, 230, 190), Rgb(235, 200, 150), Rgb(110, 60, 40), Rgb(255, 250, 240), false, kNoLight, Rgb(200, 150, 110), false},
      {"Orbit", TaiKong, Rgb(150, 160, 190), Rgb(90, 230, 255), Rgb(255, 60, 120), Rgb(190, 200, 220), false, Rgb(190, 200, 255), Rgb(8, 10, 30), true},
      {"Grove", ShuiGuo, Rgb(170, 220, 90), Rgb(140, 200, 70), Rgb(200, 40, 40), Rgb(150, 100, 60), false, kNoLight, Rgb(210, 240, 170), false},
      {"Skyline", ChenShi, Rgb(230, 220, 200), Rgb(180, 170, 150), Rgb(40, 40, 50), Rgb(120, 110, 100), false, Rgb(255, 230, 200), Rgb(250, 170, 120), true},
      {"Pitaya", ShuiGuo_HuoLongGuo, Rgb(255, 240, 245), Rgb(250, 220, 230), Rgb(210, 20, 110), Rgb(110, 190, 90), false, kNoLight, Rgb(140, 40, 90), false},
      {"Sunset", Defualt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, Rgb(255, 220, 190), std::nullopt, true},
  }};
  return looks;
}

// Row i fills entry i of each palette material list, and row 0 also gives the reference materials
// their first colours.
const std::array<Palette, kPaletteCount>& Palettes() {
  // Columns are ball, platform, pole, deadly, background. They are matched by position and share
  // one type, so swapped colours compile without complaint. Adding a row also means raising
  // kPaletteCount, which sizes the array and bounds the loop that makes the materials.
  static const std::array<Palette, kPaletteCount> palettes = {{
      {Rgb(230, 40, 60), Rgb(40, 140, 230), Rgb(235, 235, 240), Rgb(230, 40, 60), Rgb(52, 73, 110)},
      {Rgb(250, 200, 40), Rgb(250, 110, 60), Rgb(250, 240, 220), Rgb(60, 30, 40), Rgb(255, 190, 140)},
      {Rgb(60, 200, 120), Rgb(130, 80, 200), Rgb(230, 220, 245), Rgb(250, 60, 90), Rgb(40, 30, 70)},
      {Rgb(255, 120, 40), Rgb(40, 190, 170), Rgb(220, 245, 240), Rgb(220, 40, 70), Rgb(20, 60, 70)},
      {Rgb(240, 70, 150), Rgb(250, 190, 60), Rgb(255, 245, 225), Rgb(120, 20, 60), Rgb(255, 230, 170)},
      {Rgb(80, 160, 255), Rgb(230, 80, 80), Rgb(250, 230, 230), Rgb(40, 40, 60), Rgb(100, 30, 40)},
      {Rgb(250, 230, 60), Rgb(70, 90, 220), Rgb(225, 230, 255), Rgb(255, 80, 50), Rgb(20, 25, 70)},
      {Rgb(170, 90, 255), Rgb(90, 200, 90), Rgb(235, 250, 230), Rgb(200, 40, 40), Rgb(30, 70, 40)},
      {Rgb(255, 90, 90), Rgb(240, 160, 200), Rgb(255, 240, 245), Rgb(90, 30, 80), Rgb(250, 210, 230)},
      {Rgb(60, 220, 220), Rgb(255, 150, 40), Rgb(255, 240, 220), Rgb(60, 20, 20), Rgb(80, 40, 20)},
  }};
  return palettes;
}

// Opaque, as alpha defaults to 255; the two ball materials made from it differ in render queue,
// not in colour.
engine::Color SuperBallColor() { return Rgb(255, 140, 20); }

}  // namespace tower
