#pragma once
// Which children of a layer stay, by level type and theme. The rules only
// read tags; TowerController applies them to the scene (HidePlatformsObject and friends).

#include <string_view>

#include "tower/theme_type.h"

namespace ringfall::tower {

// The seven decorations a normal or challenge level removes.
bool IsLevelDecoration(std::string_view tag);

// Removed by the level type `gametype` (0 normal, 1 challenge, 2 dig).
bool RemovedByLevelType(int gametype, std::string_view tag);
// Whether the level type goes on to the theme filter (types 0 to 2).
bool LevelTypeFiltersTheme(int gametype);

// The theme filter of one child: `type` is the type passed in, `chosen` the
// type of the theme in use (Defualt when none is chosen).
bool RemovedByTheme(ThemeType type, ThemeType chosen, std::string_view tag);

}  // namespace ringfall::tower
