// The packaged tables' check: missing columns and number columns full of
// junk stop the game with the table and column named.

#include "data/table_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/csv.h"
#include "data/game_config.h"
#include "engine/core/resources.h"

namespace {

// Overrides and loaded tables are shared state that outlives a test, so both are dropped for
// whichever test runs next.
class TableCheck : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Resources::ClearOverrides();
    GameConfig::ResetForTests();
  }
};

TEST_F(TableCheck, TheShippedTablesPass) {
  const auto tables = data::CheckPackagedTables();
  EXPECT_TRUE(tables) << tables.error();
}

// The seed is fixed, so each run gets the same bytes and a failure can be repeated.
std::string RandomBytes(size_t n) {
  std::mt19937 random(5);
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(random() & 0xff);
  return bytes;
}

TEST_F(TableCheck, ADamagedTableIsNamedWithItsColumn) {
  const std::string header =
      "level,type,color,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,"
      "degree8,degree9,degree10,boost\n";
  std::string good;
  for (int i = 1; i <= 20; ++i) good += std::to_string(i) + ",0,0,,4,2,0,0,0,0,0,0,0,0,0#0#0\n";
  std::string junk;  // a quarter of the rows with a word where degree3 belongs
  // i % 4 is zero for rows 4, 8, 12, 16 and 20, which gives the 5 of 20 cells named in the
  // expected message.
  for (int i = 1; i <= 20; ++i)
    junk += std::to_string(i) + ",0,0,,4,2," + (i % 4 ? "0" : "many") + ",0,0,0,0,0,0,0,0#0#0\n";
  std::string without = header;
  // The eight characters include the comma, so "degree10," cannot match. The rows in `fewer` have
  // one cell less to keep the other columns aligned.
  without.replace(without.find("degree1,"), 8, "");
  std::string fewer;
  for (int i = 1; i <= 20; ++i) fewer += std::to_string(i) + ",0,0,,2,0,0,0,0,0,0,0,0,0#0#0\n";
  const struct {
    const char* name;
    std::string text;
    // One bad cell among 21 rows still passes, while 5 among 20 are refused.
    const char* said;  // "" passes
  } cases[] = {
      {"Good", header + good, ""},
      {"OneBadCellOfTwenty", header + good + "21,0,0,,x,2,0,0,0,0,0,0,0,0,0#0#0\n", ""},
      {"RandomBytes", RandomBytes(3000), "table GradeSet.csv: column "},
      {"WithoutDegree1", without + fewer, "table GradeSet.csv: column degree1 is missing"},
      {"JunkInDegree3", header + junk, "table GradeSet.csv: column degree3 has 5 of 20 cells that are not numbers"},
      {"HeaderOnly", header, "table GradeSet.csv has no rows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the table kept from the previous case would be checked instead of the new
    // override.
    GameConfig::ResetForTests();
    engine::Resources::Override("GradeSet", c.text);
    const auto tables = data::CheckPackagedTables();
    if (*c.said == '\0') {
      EXPECT_TRUE(tables) << tables.error();
    } else {
      ASSERT_FALSE(tables);
      // rfind from position 0 can match only at the start, so this is a prefix test; the rest of
      // the message is free.
      EXPECT_EQ(tables.error().rfind(c.said, 0), 0u) << tables.error();
    }
  }
}

}  // namespace
