/*
 * Exercises the on-demand loading of the configuration tables and the helpers that read them.
 * Resource overrides stand in for the packaged text. A table is kept after its first load, so an
 * override placed later has no effect until the next reset, and the fixture therefore resets
 * before and after its tests. Captured log lines show how often a load was tried.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/game_config.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"

namespace {

class GameConfigTest : public testing::Test {
 protected:
  void SetUp() override { GameConfig::ResetForTests(); }
  void TearDown() override {
    engine::Resources::ClearOverrides();
    GameConfig::ResetForTests();
  }
};

TEST_F(GameConfigTest, EachAccessorLoadsItsOwnTableOnce) {
  struct Case {
    const char* resource;
    CSV& (*accessor)();
  };
  const Case cases[] = {
      {"variable", &GameConfig::vardata}, {"GradeSet", &GameConfig::basedata}, {"GradeSetHell", &GameConfig::helldata},
      {"skin", &GameConfig::skindata},    {"pumpin", &GameConfig::pumpindata},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    // The cell holds the resource's own name, so an accessor wired to the wrong table fails the
    // value check.
    engine::Resources::Override(c.resource, std::string("id,value\nfirst,") + c.resource + "\n");
    CSV& table = c.accessor();
    EXPECT_EQ(table.getString(1, "value"), c.resource);
    EXPECT_EQ(table._filename, std::string("assets/Resources/") + c.resource + ".csv");
    // Later changes to the resource are not seen: the table is kept.
    engine::Resources::Override(c.resource, std::string("id,value\nsecond,changed\n"));
    // Address and content are both compared, since a reload in place would keep the address.
    EXPECT_EQ(&c.accessor(), &table);
    EXPECT_EQ(c.accessor().getString(1, "value"), c.resource);
  }
}

TEST_F(GameConfigTest, MissingTableStaysEmptyAndIsNotRetried) {
  engine::Resources::Override("variable", std::nullopt);
  engine::LogCapture log;
  EXPECT_EQ(GameConfig::Var(GameConfig::SpiritMax), 0);
  EXPECT_EQ(GameConfig::vardata().length, 0);
  // One warning although Var and vardata() both asked for the table: a failed load is remembered
  // too.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[BaseLoader] load asset error: assets/Resources/variable.csv"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "variable.csv"), 1);

  engine::Resources::Override("variable", std::string("name,value\nSpiritMax,30\n"));
  EXPECT_EQ(GameConfig::Var(GameConfig::SpiritMax), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[BaseLoader]"), 1);  // no second attempt

  GameConfig::ResetForTests();
  EXPECT_EQ(GameConfig::Var(GameConfig::SpiritMax), 30);
}

TEST_F(GameConfigTest, VarReadsColumnOneOfTheRow) {
  // The enumerators are row numbers counted from 1 below the header, so ADForSpirit is row 4, as
  // the warning says. Blanks around 300 are accepted and an empty cell reads as 0.
  engine::Resources::Override("variable", std::string("name,value,note\nSpiritMax,30,cap\nRespiritTime, 300 ,s\n"
                                                      "RemoveADPrice,,\nADForSpirit,lots,\n"));
  EXPECT_EQ(GameConfig::Var(GameConfig::SpiritMax), 30);
  EXPECT_EQ(GameConfig::Var(GameConfig::RespiritTime), 300);
  EXPECT_EQ(GameConfig::Var(GameConfig::RemoveADPrice), 0);
  engine::LogCapture log;
  EXPECT_EQ(GameConfig::Var(GameConfig::ADForSpirit), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "variable.csv row 4 column 1"), 1);
  EXPECT_EQ(GameConfig::Var(GameConfig::ADForReviveLev), 0);  // past the end
}

TEST(GameConfigLevelRow, LevelsUseTheTableCyclically) {
  struct Case {
    int level;
    int row;
  };
  // Levels count from 0 and rows from 1: 700 % 300 is 100, which gives row 101. Negative levels do
  // not wrap; they land on row 1.
  const Case cases[] = {{0, 1}, {1, 2}, {299, 300}, {300, 1}, {301, 2}, {599, 300}, {700, 101}, {-1, 1}, {-300, 1}};
  for (const Case& c : cases) EXPECT_EQ(GameConfig::LevelRow(c.level), c.row) << "level " << c.level;
}

}  // namespace
