#pragma once
// The skin list's rules: what one cell of the skin table shows (name,
// unlock condition, progress towards it), and the level-skin grant of the
// skin panel's check button. Reads the skin table and the profile.

#include <string>
#include <vector>

class CSV;

namespace ringfall::menus {

struct SkinCellModel {
  int row = 0;
  int id = -1;        // skinid; -1 for a placeholder
  bool open = false;  // offered
  bool placeholder = false;
  bool defaultIcon = false;  // shows the default icon, not the skin's
  bool owned = false;
  bool equipped = false;    // offered and the equipped skin
  std::string name;         // localized name, or "NOTOPEN"'s text
  std::string desc;         // short condition text (empty when owned)
  std::string description;  // long condition text (the progress panel's)
  int type = 0;             // 0 level, 1 depth, 2 days, 3 cash, 4 material
  int now = 0;
  int need = 0;
  float fill = 0.0f;  // progress bar, at least 0.1 for progress kinds
  bool showBar = false;
  bool showDesc = false;
};

// Row `row` (1..length) of the skin table for the current profile.
SkinCellModel BuildSkinCell(const CSV& skins, int row);

// Grants every unowned skin whose level condition (level > 0) the current
// level meets, storing each at once; returns how many were granted.
int GrantLevelSkins(const CSV& skins);
// The skins GrantLevelSkins would grant now, in table order.
std::vector<int> LevelSkinsToClaim(const CSV& skins);
// The lowest level condition above the current level among unowned skins
// (the next one to claim), or 0 when none is left.
int NextLevelSkinAt(const CSV& skins);
// A skin's name in the player's language (its table row names the key).
std::string SkinName(const CSV& skins, int id);

// The float text of a price ("0.99", "2").
std::string PriceText(float value);

}  // namespace ringfall::menus
