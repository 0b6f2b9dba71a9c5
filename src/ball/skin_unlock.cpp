/*
 * Walks the skin table from row 1 and returns the first match, so row order decides which skin is
 * unlocked or hinted at. Both searches pass over skins that are owned or whose id the profile
 * lists don't cover, and neither changes the profile.
 */
#include "ball/skin_unlock.h"

#include <cstdio>

#include "data/csv.h"

namespace ball {
namespace {

// Indexes without a bounds check, so callers must test Known first.
bool Owned(const SkinProgress& p, int id) { return p.owned[static_cast<size_t>(id)] == '1'; }

bool Known(const SkinProgress& p, int id) {
  return id >= 0 && static_cast<size_t>(id) < p.owned.size() && static_cast<size_t>(id) < p.pieces.size();
}

// A "cash" cell: a decimal number, anything else counts as 0.
float CashOf(const CSV& skins, int row) { return CSV::ParseFloat(skins.getString(row, "cash")).value_or(0.0f); }

}  // namespace

int FindUnlockableSkin(const CSV& skins, const SkinProgress& p) {
  const int rows = skins.getCount();
  for (int row = 1; row < rows; ++row) {
    const int id = skins.getInt(row, "skinid");
    if (!Known(p, id) || Owned(p, id)) continue;
    const int level = skins.getInt(row, "level");
    const int dig = skins.getInt(row, "dig");
    const int material = skins.getInt(row, "material");
    // A threshold of 0 or less switches its condition off, and one condition is enough. As
    // currentLevel is zero-based, a "level" of 5 is met at currentLevel 4.
    if ((level > 0 && p.currentLevel + 1 >= level) || (dig > 0 && p.depth >= dig) ||
        (material > 0 && p.pieces[static_cast<size_t>(id)] >= material)) {
      return id;
    }
  }
  return -1;
}

std::optional<SkinHint> FindSkinHint(const CSV& skins, const SkinProgress& p) {
  const int rows = skins.getCount();
  for (int row = 1; row < rows; ++row) {
    const int id = skins.getInt(row, "skinid");
    if (!Known(p, id) || Owned(p, id) || skins.getInt(row, "open") != 1) continue;
    SkinHint hint;
    hint.skinid = id;
    const int level = skins.getInt(row, "level");
    const int material = skins.getInt(row, "material");
    const int pieces = p.pieces[static_cast<size_t>(id)];
    const float cash = CashOf(skins, row);
    // An unmet level goal comes before pieces, and pieces before cash. For level 10 at
    // currentLevel 4, 6 levels remain and the bar is filled to 0.4.
    if (level > 0 && p.currentLevel < level) {
      hint.kind = SkinHint::Kind::Level;
      hint.remaining = level - p.currentLevel;
      hint.fill = static_cast<float>(p.currentLevel) / static_cast<float>(level);
      return hint;
    }
    if (material > 0 && pieces < material) {
      hint.kind = SkinHint::Kind::Material;
      hint.remaining = material - pieces;
      hint.fill = static_cast<float>(pieces) / static_cast<float>(material);
      return hint;
    }
    if (cash > 0.0f) {
      char text[32];
      // "%g" drops trailing zeros, so 5.0 reads "5".
      std::snprintf(text, sizeof text, "%g", static_cast<double>(cash));
      hint.kind = SkinHint::Kind::Cash;
      hint.cash = text;
      hint.fill = 1.0f;
      return hint;
    }
  }
  return std::nullopt;
}

}  // namespace ball
