#pragma once
// Named variants of the game, recorded as the player's cohort.

#include <array>
#include <cstdint>

enum RelaxGameType : int32_t {
  RELAX_GAME_NORMAL = 0,
  RELAX_GAME_WORLD = 1,
  RELAX_GAME_SHORT = 2,
  RELAX_GAME_ANIM = 3,
  RELAX_GAME_SHORT_BIG = 4,
  RELAX_GAME_COLOR = 5,
  RELAX_GAME_POWERUP = 6,
  RELAX_GAME_TYPE_MAX = 7,  // the count, not a variant
};

inline constexpr std::array<const char*, RELAX_GAME_TYPE_MAX> kVersionNames = {
    "Base", "WorldBuilder", "ShorterLevels", "Animations", "ShorterLevelsBigger", "ColorChange", "Powerup"};
