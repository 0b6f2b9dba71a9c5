#pragma once
// How each of the 20 ball skins looks, as data: the ball's base colour, the
// pattern laid over it in an accent colour, the colour of its dash trail and
// the name of its icon sprite. The skin models (skin_models.h) are built
// from these; the icons are the sprites "skin_00" .. "skin_19".

#include <array>
#include <string>

#include "engine/math/color.h"

namespace ringfall::menus {

enum class SkinPattern { Plain, Stripes, Halves, Dots, Star, Eight, Beach, Ring, Face, Swirl };

struct SkinLook {
  SkinPattern pattern = SkinPattern::Plain;
  engine::Color base;
  engine::Color accent;
  engine::Color trail;
};

inline constexpr int kSkinCount = 20;

const std::array<SkinLook, kSkinCount>& SkinLooks();
// The look of skin `id`; skin 0's for an id out of range.
const SkinLook& SkinLookOf(int id);
// "skin_07"; the default icon "icon_lock" for an id out of range.
std::string SkinIconName(int id);
const char* PatternName(SkinPattern pattern);

}  // namespace ringfall::menus
