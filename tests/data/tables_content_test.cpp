// Checks the committed tables through the real reader: what the game relies on.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/game_config.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"

namespace {

// Keeps empty fields and returns at least one part: "a##b" gives "a", "" and "b", and an empty
// text gives one empty part. The text after the last separator is added once the loop ends.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Entries of a manual layout, or a failure message.
int ManualLayers(const std::string& text, std::string& error) {
  // No layout counts as zero layers, not as an error. This has to come before Split, which would
  // return one empty entry that the check below refuses.
  if (text.empty()) return 0;
  const std::vector<std::string> entries = Split(text, '#');
  for (const std::string& entry : entries) {
    const std::vector<std::string> fields = Split(entry, ':');
    // The fields are parsed only when there are exactly three. Otherwise all three optionals stay
    // empty and the single condition below refuses the entry.
    const std::optional<int> degree = fields.size() == 3 ? CSV::ParseInt(fields[0]) : std::nullopt;
    const std::optional<int> pattern = fields.size() == 3 ? CSV::ParseInt(fields[1]) : std::nullopt;
    const std::optional<float> angle = fields.size() == 3 ? CSV::ParseFloat(fields[2]) : std::nullopt;
    // "3:0:45" passes: a degree from 1 to 6, a pattern from 0 to 9 and a readable angle. The first
    // bad entry ends the scan with -1 and sets the message; on success `error` is left as it was.
    if (!degree || *degree < 1 || *degree > 6 || !pattern || *pattern < 0 || *pattern > 9 || !angle) {
      error = "bad manual entry \"" + entry + "\"";
      return -1;
    }
  }
  return static_cast<int>(entries.size());
}

// Reads every cell of the named integer columns; the reader warns on a bad one.
void ExpectIntColumns(const CSV& table, const std::vector<std::string>& columns) {
  for (const std::string& name : columns) {
    // Column 0 holds the row labels, so a named number column has to sit at index 1 or later.
    EXPECT_GE(table.getcol(name), 1) << "column " << name;
    // The value is dropped on purpose. A bad cell shows up as a logged warning, which the
    // fixture's TearDown counts.
    for (int row = 1; row < table.getCount(); ++row) table.getInt(row, name);
  }
}

// Fixture for the packaged tables. The log capture is a member, so it is already listening when
// SetUp runs and still is in TearDown. A test can therefore just read cells and leave it to
// TearDown to fail on a warning or error.
class ShippedTables : public testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::ClearOverrides();
    GameConfig::ResetForTests();
  }
  void TearDown() override {
    // Runs even when an ASSERT has ended the test body early.
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 0) << "a shipped table has a bad cell or is missing";
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0);
    GameConfig::ResetForTests();
  }
  // Loads a table directly from its resource, without the GameConfig accessors, and returns it by
  // value. A missing resource is recorded as a failure, and an empty text is parsed so that the
  // caller still gets a table.
  static CSV Component(const std::string& resource) {
    CSV table;
    const std::optional<std::string> bytes = engine::Resources::Load(resource);
    EXPECT_TRUE(bytes.has_value()) << resource;
    table.loadDataPublic(bytes.value_or(""));
    return table;
  }
  engine::LogCapture log_;
};

TEST_F(ShippedTables, LevelTableHasThreeHundredBuildableLevels) {
  const CSV& levels = GameConfig::basedata();
  // The loops below read rows up to 300 by number, so a wrong row count stops the test here.
  ASSERT_EQ(levels.length, GameConfig::kLevelRows);
  std::vector<std::string> degreeColumns;
  for (int d = 1; d <= 10; ++d) degreeColumns.push_back("degree" + std::to_string(d));
  ExpectIntColumns(levels, degreeColumns);
  ExpectIntColumns(levels, {"type", "color"});

  int previousBlock = 0;
  int blockSum = 0;
  for (int row = 1; row <= levels.length; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    // Rows count from 1 and levels from 0, so row 50 is level 49.
    const int level = row - 1;
    EXPECT_GE(levels.getInt(row, "type"), 0);
    EXPECT_LE(levels.getInt(row, "type"), 2);
    EXPECT_GE(levels.getInt(row, "color"), 0);
    EXPECT_LE(levels.getInt(row, "color"), 9);
    // Sum of the ten degree columns, which is the row's layer count when it has no manual layout.
    int automatic = 0;
    for (const std::string& column : degreeColumns) {
      EXPECT_GE(levels.getInt(row, column), 0);
      automatic += levels.getInt(row, column);
    }
    // Levels 0 to 49, the first 50 rows, must leave degree7 to degree10 at zero.
    if (level <= 49) {
      for (int d = 7; d <= 10; ++d) EXPECT_EQ(levels.getInt(row, "degree" + std::to_string(d)), 0);
    }
    std::string error;
    const int manual = ManualLayers(levels.getString(row, "manual"), error);
    // -1 marks an unreadable layout. It must not reach the layer count below, where it would pass
    // for a row without a layout.
    ASSERT_GE(manual, 0) << error;
    if (manual > 0) {
      EXPECT_GE(manual, 3);
    }
    // A manual layout replaces the degree columns instead of adding to them: 8 manual entries
    // beside a column sum of 20 count as 8 layers.
    const int layers = manual > 0 ? manual : automatic;
    EXPECT_GE(layers, level >= 9 ? 13 : 6);

    const std::vector<std::string> boost = Split(levels.getString(row, "boost"), '#');
    // The third field is read by index below, so a wrong field count has to end the test.
    ASSERT_EQ(boost.size(), 3u);
    for (const std::string& field : boost) EXPECT_TRUE(CSV::ParseInt(field).has_value()) << field;
    // Only the third field has a lower bound. The fallback of -1 makes an unreadable field fail
    // the check instead of dereferencing an empty optional.
    EXPECT_GE(CSV::ParseInt(boost[2]).value_or(-1), 0);

    // Adds the column sum even for rows whose manual layout replaces it.
    blockSum += automatic;
    // Each 50 rows close a block, six in all. A block may equal the one before it but not fall
    // below it; the first is compared with 0.
    if (row % 50 == 0) {
      EXPECT_GE(blockSum, previousBlock) << "the layer counts trend up block by block";
      previousBlock = blockSum;
      blockSum = 0;
    }
  }
  // Levels past 300 take their layer count from row 300; no row may need more.
  int rowThreeHundred = 0;
  for (const std::string& column : degreeColumns) rowThreeHundred += levels.getInt(300, column);
  for (int row = 1; row < 300; ++row) {
    int sum = 0;
    for (const std::string& column : degreeColumns) sum += levels.getInt(row, column);
    EXPECT_LE(sum, rowThreeHundred) << "row " << row;
  }
}

TEST_F(ShippedTables, LevelRowsWrapAroundTheTable) {
  const CSV& levels = GameConfig::basedata();
  EXPECT_EQ(levels.getString(GameConfig::LevelRow(300), "level"), "");  // column 0 is a label only
  // Compares whole rows, so each cell has to match: level 300 is row 1 again, level 299 is row 300
  // and level 301 is row 2.
  EXPECT_EQ(levels.m_ArrayData[GameConfig::LevelRow(300)], levels.m_ArrayData[1]);
  EXPECT_EQ(levels.m_ArrayData[GameConfig::LevelRow(299)], levels.m_ArrayData[300]);
  EXPECT_EQ(levels.m_ArrayData[GameConfig::LevelRow(301)], levels.m_ArrayData[2]);
  // Reading past the end gives an empty string and has to do so silently, since TearDown accepts
  // no warning.
  EXPECT_EQ(levels.getString(301, "type"), "");  // nothing past row 300
  // The first level is a short hand-made tutorial.
  std::string error;
  const int tutorial = ManualLayers(levels.getString(GameConfig::LevelRow(300), "manual"), error);
  EXPECT_GE(tutorial, 3);
  // Together with the minimum of 6 layers checked for early levels in the test above, this leaves
  // the first level 6 to 12 layers.
  EXPECT_LE(tutorial, 12);
}

TEST_F(ShippedTables, HellStagesAreHandMade) {
  const CSV& hell = GameConfig::helldata();
  ASSERT_GE(hell.length, 1);
  ASSERT_LE(hell.length, 19);
  ExpectIntColumns(hell, {"type", "color"});
  for (int row = 1; row <= hell.length; ++row) {
    SCOPED_TRACE("stage " + std::to_string(row));
    EXPECT_FALSE(hell.getString(row, "name").empty());
    EXPECT_FALSE(hell.getString(row, "desc").empty());
    std::string error;
    // A manual layout is required here: an empty cell counts as 0 and a broken one as -1, and both
    // fall short of 3.
    EXPECT_GE(ManualLayers(hell.getString(row, "manual"), error), 3) << error;
    EXPECT_EQ(Split(hell.getString(row, "boost"), '#').size(), 3u);
    EXPECT_GE(hell.getInt(row, "color"), 0);
  }
}

TEST_F(ShippedTables, TwentySkinsWithPumpkinSkinsSixAndSeven) {
  const CSV& skins = GameConfig::skindata();
  ASSERT_EQ(skins.length, 20);
  ExpectIntColumns(skins, {"skinid", "open", "level", "dig", "days", "material"});
  std::set<int> ids;
  for (int row = 1; row <= skins.length; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int id = skins.getInt(row, "skinid");
    // insert reports false for an id seen before. With 20 rows and ids limited to 0 to 19, each id
    // must appear exactly once.
    EXPECT_TRUE(ids.insert(id).second);
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 20);
    // Parsed as a float and kept out of the integer columns above. getFloat reads it again further
    // down.
    EXPECT_TRUE(CSV::ParseFloat(skins.getString(row, "cash")).has_value());
    EXPECT_EQ(skins.getString(row, "name"), "SKIN_NAME_" + std::to_string(id));
    EXPECT_EQ(skins.getString(row, "desc"), "SKIN_DESC_" + std::to_string(id));
    if (id == 6 || id == 7) {
      EXPECT_EQ(skins.getInt(row, "material"), id == 6 ? 9 : 66);
    }
    const bool obtainable = skins.getInt(row, "level") > 0 || skins.getInt(row, "dig") > 0 ||
                            skins.getInt(row, "days") > 0 || skins.getInt(row, "material") > 0 ||
                            skins.getFloat(row, "cash") > 0;
    // Skin 0 is the one id that may have no way to be obtained; the others need a positive value
    // in at least one of these columns.
    EXPECT_TRUE(id == 0 || obtainable);
  }
}

TEST_F(ShippedTables, VariablesAreTheTwentySixRowsInOrder) {
  const CSV& vars = GameConfig::vardata();
  ASSERT_EQ(vars.length, GameConfig::kVariableCount);
  struct Name {
    const char* name;
    int row;
  };
  // Var uses the enumerator as the row number, so the order of rows in the table matters. A row
  // moved or inserted would make Var return another variable's value without an error, hence the
  // check of each label in column 0.
  const Name names[] = {
      {"SpiritMax", GameConfig::SpiritMax},
      {"RespiritTime", GameConfig::RespiritTime},
      {"RemoveADPrice", GameConfig::RemoveADPrice},
      {"ADForSpirit", GameConfig::ADForSpirit},
      {"SpiritTradeRate1", GameConfig::SpiritTradeRate1},
      {"SpiritTradeRate2", GameConfig::SpiritTradeRate2},
      {"SpiritTradeRate3", GameConfig::SpiritTradeRate3},
      {"ADForRevive", GameConfig::ADForRevive},
      {"ReviveTradeRate1", GameConfig::ReviveTradeRate1},
      {"ReviveTradeRate2", GameConfig::ReviveTradeRate2},
      {"ReviveTradeRate3", GameConfig::ReviveTradeRate3},
      {"EnterUseSpirit", GameConfig::EnterUseSpirit},
      {"FinishGiveSpirit", GameConfig::FinishGiveSpirit},
      {"ADForSpiritMax", GameConfig::ADForSpiritMax},
      {"ADForReviveMax", GameConfig::ADForReviveMax},
      {"ReviveConfirm", GameConfig::ReviveConfirm},
      {"DaySpirit", GameConfig::DaySpirit},
      {"ReviveRate", GameConfig::ReviveRate},
      {"ProtectLevel", GameConfig::ProtectLevel},
      {"FailBlessCount", GameConfig::FailBlessCount},
      {"PumpinBoxCount", GameConfig::PumpinBoxCount},
      {"ShowNoadsCount", GameConfig::ShowNoadsCount},
      {"SkinTestCount", GameConfig::SkinTestCount},
      {"GiftStartLevel", GameConfig::GiftStartLevel},
      {"GiftShowTime", GameConfig::GiftShowTime},
      {"ADForReviveLev", GameConfig::ADForReviveLev},
  };
  for (const Name& n : names) EXPECT_EQ(vars.getString(n.row, 0), n.name) << "row " << n.row;
  // Reads the values only for the warnings a bad cell would log.
  for (int row = 1; row <= vars.length; ++row) vars.getInt(row, "NULL");
  EXPECT_GT(GameConfig::Var(GameConfig::SpiritMax), 0);
  EXPECT_GT(GameConfig::Var(GameConfig::RespiritTime), 0);
  // Easing needs more than 2 x FailBlessCount deaths in one attempt; three must do.
  EXPECT_GE(GameConfig::Var(GameConfig::FailBlessCount), 0);
  // For whole numbers from 0 up, this leaves 0 or 1 as the only values.
  EXPECT_LT(2 * GameConfig::Var(GameConfig::FailBlessCount), 3);
  EXPECT_GT(GameConfig::Var(GameConfig::PumpinBoxCount), 0);
}

TEST_F(ShippedTables, PumpkinWeightsCoverTheSevenOutcomes) {
  const CSV& pumpkin = GameConfig::pumpindata();
  ASSERT_EQ(pumpkin.length, 7);
  int sum = 0;
  for (int row = 1; row <= pumpkin.length; ++row) {
    EXPECT_GE(pumpkin.getInt(row, "rate"), 0);
    sum += pumpkin.getInt(row, "rate");
  }
  // A single weight may be zero, but not all seven.
  EXPECT_GT(sum, 0);
}

// The gift and seven-day tables both carry these columns, so the two tests below share the list.
const std::vector<std::string> kRewardColumns = {"noad",   "coin",           "crown",          "spirit",
                                                 "revive", "infiniteSpirit", "infiniteRevive", "skin"};

TEST_F(ShippedTables, GiftBundlesAreReadable) {
  const CSV gifts = Component("GiftShop");
  ASSERT_GE(gifts.length, 1);
  ExpectIntColumns(gifts, kRewardColumns);
  ExpectIntColumns(gifts, {"nid", "time", "limit", "daycount", "type", "seead", "usespirit", "usecoin", "usecrown",
                           "storetype_subtype", "img", "version"});
  // Only the presence of this column is checked; its cells are not read.
  EXPECT_GE(gifts.getcol("storetype"), 1);
  std::set<int> ids;
  int listed = 0;
  for (int row = 1; row < gifts.getCount(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int nid = gifts.getInt(row, "nid");
    EXPECT_TRUE(ids.insert(nid).second);
    EXPECT_GE(nid, 0);
    EXPECT_LT(nid, 20);  // an index into the 20 purchase counts
    EXPECT_TRUE(CSV::ParseFloat(gifts.getString(row, "usemoney")).has_value());
    EXPECT_LE(gifts.getInt(row, "skin"), 20);
    int rewards = 0;
    // Each comparison adds 0 or 1, so this counts the non-zero columns, not the amounts. A gift
    // needs at least one.
    for (const std::string& column : kRewardColumns) rewards += gifts.getInt(row, column) != 0;
    EXPECT_GT(rewards, 0);
    // Counts the rows that meet both conditions. The table may hold rows that do not, as long as
    // one does.
    listed += gifts.getInt(row, "version") > 120 && gifts.getInt(row, "type") != 4;
  }
  EXPECT_GT(listed, 0);
}

TEST_F(ShippedTables, SevenDayRewardsHaveStaminaAndReviveMoney) {
  const CSV days = Component("Activity7day");
  ASSERT_EQ(days.length, 8);  // days 1..7 and the repeating reward
  ExpectIntColumns(days, kRewardColumns);
  // Row 8 is included, so the repeating reward has to give both as well.
  for (int row = 1; row < days.getCount(); ++row) {
    EXPECT_GT(days.getInt(row, "spirit"), 0) << "day " << row;
    EXPECT_GT(days.getInt(row, "revive"), 0) << "day " << row;
  }
}

}  // namespace
