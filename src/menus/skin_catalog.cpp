/*
 * Turns rows of the skin table and the current profile into what the skin page needs: the contents
 * of a cell, the level skins ready to claim, and the next level that brings one. Table rows count
 * from 1 to `length`. Apart from GrantLevelSkins, which stores ownership, the functions only read
 * the profile.
 */
#include "menus/skin_catalog.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/csv.h"
#include "engine/core/log.h"
#include "i18n/language_localization_manager.h"
#include "menus/text_cat.h"
#include "profile/profile.h"

namespace ringfall::menus {

// to_chars without a precision writes the shortest text that reads back as the same float, so
// 0.99f gives "0.99" and 2.0f gives "2". It adds no terminating zero, hence the string is built
// from both pointers.
std::string PriceText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A bad row and a negative skinid both come back early as placeholders; the bad row keeps id -1.
// For an unowned skin the conditions are tried in turn and later ones overwrite earlier ones.
SkinCellModel BuildSkinCell(const CSV& skins, int row) {
  SkinCellModel cell;
  cell.row = row;
  if (row < 1 || row > skins.length) {
    engine::Log::Warning(ringfall::menus::Cat("[Skins] no skin table row ", row));
    cell.placeholder = cell.defaultIcon = true;
    return cell;
  }
  cell.id = skins.getInt(row, "skinid");
  const int open = skins.getInt(row, "open");
  cell.open = open > 0;
  auto* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  cell.defaultIcon = cell.id < 0 || open < 1;
  if (cell.id < 0) {  // a placeholder cell: the default icon and nothing else
    cell.placeholder = true;
    return cell;
  }
  cell.owned = ringfall::profile::Current().HasSkin(cell.id);
  cell.name = texts->GetString(skins.getString(row, "name"));
  cell.desc = texts->GetString(skins.getString(row, "desc"));
  if (cell.owned) {
    cell.desc.clear();
  } else {
    struct Condition {
      int target;
      const char* shortKey;
      const char* longKey;
      int now;
      int type;
    };
    // Ids from kSlots upwards have no place in skinPieces, so they count as 0 pieces. Negative ids
    // have already returned.
    const int material = cell.id < ringfall::profile::Profile::kSlots ? ringfall::profile::Current().skinPieces[cell.id]
                                                                      : 0;
    // The order decides what the cell shows: a skin with both a level and a material target ends
    // up with the material text and bar. Targets of 0 or less are skipped.
    const Condition conditions[] = {
        {skins.getInt(row, "level"), "GETBYLEVELS", "GETBYLEVEL", ringfall::profile::Current().level, 0},
        {skins.getInt(row, "dig"), "GETBYDEEPTHS", "GETBYDEEPTH", ringfall::profile::Current().depth, 1},
        {skins.getInt(row, "days"), "GETBYDAYSS", "GETBYDAYS", ringfall::profile::Current().loginDays, 2},
        {0, "GETBYCASHS", "GETBYCASH", 0, 3},
        {skins.getInt(row, "material"), "GETBYMATERIALS", "GETBYMATERIAL", material, 4},
    };
    const float cash = skins.getFloat(row, "cash");
    for (const Condition& c : conditions) {
      if (c.type == 3) {
        if (!(cash > 0.0f)) continue;
        const std::string price = PriceText(cash);
        cell.desc = texts->GetString(c.shortKey, price);
        cell.description = texts->GetString(c.longKey, price);
        cell.type = 3;
        cell.now = cell.need = 0;
        cell.showBar = false;
        cell.showDesc = true;
        continue;
      }
      if (c.target <= 0) continue;
      const std::string target = std::to_string(c.target);
      cell.desc = texts->GetString(c.shortKey, target);
      cell.description = texts->GetString(c.longKey, target);
      float fill = static_cast<float>(c.now) / static_cast<float>(c.target);
      // The bar is kept between 0.1 and 1: 1 of 20 would be 0.05 and shows as 0.1, 25 of 20 shows
      // as 1. `now` keeps the unclamped figure.
      if (!(fill >= 0.1f)) fill = 0.1f;
      cell.fill = fill > 1.0f ? 1.0f : fill;
      cell.need = c.target;
      cell.now = c.now;
      cell.type = c.type;
      cell.showBar = true;
      cell.showDesc = false;
    }
  }
  if (!cell.open) {
    cell.name = texts->GetString("NOTOPEN");
    cell.desc.clear();
  } else if (cell.id == ringfall::profile::Current().skin) {
    cell.equipped = true;
  }
  return cell;
}

// The duplicate check matters when two rows name the same skin: it is listed once, so
// GrantLevelSkins counts it once.
std::vector<int> LevelSkinsToClaim(const CSV& skins) {
  std::vector<int> ids;
  for (int row = 1; row <= skins.length; ++row) {
    const int id = skins.getInt(row, "skinid");
    const int level = skins.getInt(row, "level");
    if (id < 0 || id >= ringfall::profile::Profile::kSlots || ringfall::profile::Current().HasSkin(id)) continue;
    if (level <= 0 || ringfall::profile::Current().level < level) continue;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

int GrantLevelSkins(const CSV& skins) {
  const std::vector<int> ids = LevelSkinsToClaim(skins);
  for (int id : ids) ringfall::profile::Current().SetSkinOwned(id, true);
  return static_cast<int>(ids.size());
}

// A search for the minimum in which 0 means "none found yet". At level 7 with conditions 5, 12 and
// 9 left it returns 9.
int NextLevelSkinAt(const CSV& skins) {
  int next = 0;
  for (int row = 1; row <= skins.length; ++row) {
    const int id = skins.getInt(row, "skinid");
    const int level = skins.getInt(row, "level");
    if (id < 0 || id >= ringfall::profile::Profile::kSlots || ringfall::profile::Current().HasSkin(id) ||
        skins.getInt(row, "open") <= 0)
      continue;
    if (level > ringfall::profile::Current().level && (next == 0 || level < next)) next = level;
  }
  return next;
}

// An id missing from the table comes back as its number in text.
std::string SkinName(const CSV& skins, int id) {
  for (int row = 1; row <= skins.length; ++row) {
    if (skins.getInt(row, "skinid") == id) {
      return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(skins.getString(row, "name"));
    }
  }
  return std::to_string(id);
}

}  // namespace ringfall::menus
