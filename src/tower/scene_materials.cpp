/*
 * Creates every material of the game scene in one go, on the first call of Materials(), and keeps
 * the set for the rest of the program. Colours come from the palettes and theme looks of the
 * catalogue, with fixed colours for the finish, decorations and pickups. Callers share these
 * materials through pointers, so recolouring one shows on every object that wears it.
 */
#include "tower/scene_materials.h"

#include <string>

#include "tower/theme_catalog.h"

namespace ringfall::tower {
namespace {

MaterialPtr Make(const std::string& name, const engine::Color& color, bool seeThrough = false) {
  MaterialPtr m = engine::Material::Create(name, color);
  // The transparent queue draws after opaque objects, so what lies behind is already there to
  // blend with.
  if (seeThrough) m->renderQueue = engine::kQueueTransparent;
  return m;
}

// No colour gives a null pointer, which users of the theme materials must expect.
MaterialPtr Optional(const std::string& name, const std::optional<engine::Color>& color, bool seeThrough) {
  return color ? Make(name, *color, seeThrough) : nullptr;
}

SceneMaterials Create() {
  SceneMaterials s;
  const Palette& first = Palettes()[0];
  s.mcRef = Make("mcRef", first.ball);
  s.platformRef = Make("platformRef", first.platform);
  s.baseCylinderRef = Make("baseCylinderRef", first.pole);
  s.badassRef = Make("badassRef", first.deadly);
  s.backgroundRef = Make("backgroundRef", first.background);
  // Both super ball materials have the same colour; only mcRefTransp goes into the transparent
  // queue.
  s.mcRefSuper = Make("mcRefSuper", SuperBallColor());
  s.mcRefTransp = Make("mcRefTransp", SuperBallColor(), true);
  s.trailRef = Make("trailRef", first.ball, true);
  s.trailGlobal = Make("trailGlobal", first.ball, true);
  // Each pass appends one material to all five lists, which keeps index i on the same palette in
  // each of them.
  for (int i = 0; i < kPaletteCount; ++i) {
    const Palette& p = Palettes()[static_cast<size_t>(i)];
    const std::string n = std::to_string(i);
    s.mcC.push_back(Make("mcC" + n, p.ball));
    s.platform.push_back(Make("platform" + n, p.platform));
    s.baseCylinder.push_back(Make("baseCylinder" + n, p.pole));
    s.BadassRefList.push_back(Make("badass" + n, p.deadly));
    s.background.push_back(Make("background" + n, p.background));
  }
  // Bounded by the size of s.themes, so the catalogue needs at least that many looks.
  for (size_t i = 0; i < s.themes.size(); ++i) {
    const ThemeLook& look = ThemeLooks()[i];
    const std::string n = look.name;
    ThemeMaterials& t = s.themes[i];
    t.plate = Optional(n + " plate", look.plate, look.glassy);
    t.city = Optional(n + " city plate", look.city, look.glassy);
    // Deadly plates and poles stay in the opaque queue even in a glassy theme.
    t.deadly = Optional(n + " deadly plate", look.deadly, false);
    t.pole = Optional(n + " pole", look.pole, false);
    // Themes without a background colour share backgroundRef itself, not a copy, so a change to it
    // shows in all of them. It must therefore be made before this loop.
    t.background = look.background ? Make(n + " background", *look.background) : s.backgroundRef;
  }
  s.finish = Make("finish", engine::Color::FromRGBA8(255, 215, 60));
  s.decoration = Make("decoration", engine::Color::FromRGBA8(120, 90, 70));
  s.deadlyDecoration = Make("deadly decoration", engine::Color::FromRGBA8(40, 40, 48));
  s.piece = Make("piece", engine::Color::FromRGBA8(255, 200, 40));
  s.boost = Make("boost", engine::Color::FromRGBA8(255, 120, 20));
  s.flash = Make("flash", engine::Color::FromRGBA8(120, 220, 255));
  s.pumpkin = Make("pumpkin", engine::Color::FromRGBA8(255, 140, 0));
  return s;
}

}  // namespace

const SceneMaterials& Materials() {
  // A function static: Create() runs once, even if several threads make the first call, and the
  // returned reference stays valid until the program exits.
  static const SceneMaterials materials = Create();
  return materials;
}

}  // namespace ringfall::tower
