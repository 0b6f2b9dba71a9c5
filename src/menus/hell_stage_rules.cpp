/*
 * Turns the hell table and the progress records into stage counts, stage numbers and display
 * texts. It holds no state of its own, so the texts follow the current record and language.
 */
#include "menus/hell_stage_rules.h"

#include <algorithm>
#include <string>

#include "data/csv.h"
#include "data/game_config.h"
#include "i18n/language_localization_manager.h"
#include "profile/profile.h"

namespace ringfall::menus {

// A table of 25 rows gives 19, and a negative length gives 0.
int HellStageCount(const CSV& hell) { return std::clamp(hell.length, 0, kMaxHellStages); }

// With 12 stages a request of 15 gives 12, while 0 or -3 gives 0.
int ClampHellStage(int requested, int count) {
  if (requested <= 0 || count <= 0) return 0;
  return std::min(requested, count);
}

std::string HellRateText(int stage) { return std::to_string(ringfall::profile::Current().HellRecord(stage)) + "%"; }

std::string HellStageName(int stage) {
  const std::string name = GameConfig::helldata().getString(stage, "name");
  return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetStringOr(name, name);
}

std::string HellStageDescription(int stage) {
  const std::string desc = GameConfig::helldata().getString(stage, "desc");
  return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetStringOr(desc, desc);
}

}  // namespace ringfall::menus
