/*
 * Holds five CSV tables in one function-local static and fills a slot when its accessor is first
 * called. The accessors return references into these slots, so a reference must not be kept across
 * ResetForTests, which destroys the tables.
 */
#include "data/game_config.h"

#include <memory>

#include "engine/core/log.h"

namespace {

struct Tables {
  std::unique_ptr<CSV> var, base, hell, skin, pumpin;
};

Tables& LoadedTables() {
  static Tables tables;
  return tables;
}

// The slot is set before the load is tried, so a failure is logged once and later calls return the
// same table without a retry.
CSV& TableOnFirstUse(std::unique_ptr<CSV>& slot, const char* file) {
  if (!slot) {
    slot = std::make_unique<CSV>();
    if (!slot->loadFileFromResources(file)) {
      engine::Log::Error(std::string("[GameConfig] table ") + file +
                         " could not be loaded; it stays empty and its values read as 0");
    }
  }
  return *slot;
}

}  // namespace

GameConfig& GameConfig::Instance() {
  static GameConfig instance;
  return instance;
}

CSV& GameConfig::vardata() { return TableOnFirstUse(LoadedTables().var, "variable.csv"); }
CSV& GameConfig::basedata() { return TableOnFirstUse(LoadedTables().base, "GradeSet.csv"); }
CSV& GameConfig::helldata() { return TableOnFirstUse(LoadedTables().hell, "GradeSetHell.csv"); }
CSV& GameConfig::skindata() { return TableOnFirstUse(LoadedTables().skin, "skin.csv"); }
CSV& GameConfig::pumpindata() { return TableOnFirstUse(LoadedTables().pumpin, "pumpin.csv"); }

int GameConfig::Var(int row) { return vardata().getInt(row, "NULL"); }

int GameConfig::LevelRow(int currentLevel) {
  if (currentLevel < 0) return 1;
  // Level 299 reads row 300 and level 300 wraps to row 1; the + 1 steps over the header row.
  return currentLevel % kLevelRows + 1;
}

void GameConfig::ResetForTests() { LoadedTables() = Tables{}; }
