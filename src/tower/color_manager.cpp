/*
 * Picks a palette index for the current level and copies that entry's colour from five lists into
 * the reference materials. ChooseForLevel() reads the stored level and the tables, has the
 * ChangeThemes on the same object apply its theme, then calls ApplyPalette().
 * ApplyRestingBallColour() touches only mcRef and the two trail materials.
 */
#include "tower/color_manager.h"

#include <algorithm>
#include <string>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "tower/change_themes.h"

namespace ringfall::tower {

namespace {

// Negative values also land in 0 to 9: -3 gives 7, where a plain % would give -3.
int Mod10(int v) { return ((v % 10) + 10) % 10; }

void CopyColor(const ColorManager::MaterialPtr& from, const ColorManager::MaterialPtr& to) {
  if (from && to) to->color = from->color;
}

}  // namespace

int ColorManager::paletteCount() const {
  // The shortest of the five lists sets the count, so an index below it is valid in all of them.
  size_t n = mcC.size();
  for (const auto* list : {&platform, &baseCylinder, &BadassRefList, &background}) n = std::min(n, list->size());
  return static_cast<int>(n);
}

int ColorManager::PaletteFor(int level, int rowColor) const {
  // With 12 palettes a row colour of 11 is used as it is, but 0 or 12 falls back to the level's
  // last digit, so level 23 gives 3.
  return rowColor >= 1 && rowColor < paletteCount() ? rowColor : Mod10(level);
}

// The first choice uses the normal tables even when a hell stage is set; only ChangeThemes() looks
// at the stage.
void ColorManager::Start() { ChooseForLevel(false); }

void ColorManager::ChangeThemes() { ChooseForLevel(ringfall::profile::Current().hellStage > 0); }

void ColorManager::ChooseForLevel(bool hellMode) {
  // The stored level replaces the one in memory, with a negative value raised to 0 before it
  // selects a table row.
  ringfall::profile::Current().level = std::max(0, ringfall::profile::kCurrentLevel.Get());
  const int level = ringfall::profile::Current().level;
  const int row = GameConfig::LevelRow(level);
  ringfall::tower::ChangeThemes* themes = GetComponent<ringfall::tower::ChangeThemes>();
  if (!hellMode) {
    ringfall::profile::Current().levelColor = GameConfig::basedata().getInt(row, "color");
    color = PaletteFor(level, ringfall::profile::Current().levelColor);
    // The row, not the level, selects the theme, and change() wraps it to the 15 themes.
    if (themes) themes->change(GameConfig::basedata().getInt(row, "type"), row);
  } else {
    // Hell stages take palette 0 for the materials; the stage's "color" column selects the theme
    // instead.
    color = 0;
    const CSV& hell = GameConfig::helldata();
    if (themes)
      themes->change(hell.getInt(ringfall::profile::Current().hellStage, "type"),
                     hell.getInt(ringfall::profile::Current().hellStage, "color"));
  }
  if (!themes) engine::Log::Warning("[colorManager] no ChangeThemes beside it; the theme stays as it is");
  ApplyPalette();
}

void ColorManager::ApplyPalette() {
  const struct {
    const MaterialPtr& ref;
    const std::vector<MaterialPtr>& list;
  } pairs[] = {{mcRef, mcC},
               {platformRef, platform},
               {baseCylinderRef, baseCylinder},
               {badassRef, BadassRefList},
               {backgroundRef, background}};
  for (const auto& pair : pairs) {
    if (color < 0 || color >= static_cast<int>(pair.list.size())) {
      engine::Log::Warning("[colorManager] palette " + std::to_string(color) + " is missing from a list of " +
                           std::to_string(pair.list.size()));
      // A list that is too short skips only its own material; the others still get their colour.
      continue;
    }
    CopyColor(pair.list[static_cast<size_t>(color)], pair.ref);
  }
  CopyColor(mcRefSuper, mcRefTransp);
  // The trails copy mcRef, so this has to follow the loop that recolours it.
  CopyColor(mcRef, trailRef);
  CopyColor(mcRef, trailGlobal);
}

void ColorManager::ApplyRestingBallColour() {
  isGlowing = false;
  // A shift of 8 at level 5 gives 13 and so entry 3. If the list has no such entry, mcRef keeps
  // its colour and the trails copy that.
  const int index = Mod10(shift + ringfall::profile::Current().level);
  if (index < static_cast<int>(mcC.size())) CopyColor(mcC[static_cast<size_t>(index)], mcRef);
  CopyColor(mcRef, trailRef);
  CopyColor(mcRef, trailGlobal);
}

}  // namespace ringfall::tower
