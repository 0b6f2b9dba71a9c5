#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "data/csv.h"
#include "engine/core/log_capture.h"

namespace {

// Loading must succeed for whatever text is passed, even an empty one; problems inside cells
// surface later, in the getters.
CSV Parse(const std::string& bytes) {
  CSV table;
  EXPECT_TRUE(table.loadDataPublic(bytes));
  return table;
}

// ---- splitting

struct SplitCase {
  // Also used as the suffix of the generated test name, so it may hold only letters, digits and
  // underscores, and must be unique in the list.
  const char* name;
  std::string bytes;
  int rows;  // getCount()
  // Rows without the header, and not below zero: empty text has 0 rows and length 0, a header
  // alone has 1 row and length 0.
  int length;
};

class CsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, CountsRowsAndDataRows) {
  const CSV table = Parse(GetParam().bytes);
  EXPECT_EQ(table.getCount(), GetParam().rows);
  EXPECT_EQ(table.length, GetParam().length);
  EXPECT_EQ(static_cast<int>(table.m_ArrayData.size()), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Lines, CsvSplit,
                         testing::Values(SplitCase{"FinalBreakAddsNoRow", "id,a\n1,2\n", 2, 1},
                                         SplitCase{"NoFinalBreak", "id,a\n1,2", 2, 1},
                                         SplitCase{"CrLf", "id,a\r\n1,2\r\n3,4\r\n", 3, 2},
                                         SplitCase{"LoneCrEndsALine", "id,a\r1,2\r", 2, 1},
                                         SplitCase{"HeaderOnly", "id,a,b\n", 1, 0},
                                         SplitCase{"EmptyLineInsideIsARow", "id,a\n\n1,2\n", 3, 2},
                                         SplitCase{"TwoFinalBreaksAddOneEmptyRow", "id,a\n1,2\n\n", 3, 2},
                                         SplitCase{"EmptyText", "", 0, 0}, SplitCase{"OnlyABreak", "\n", 1, 0}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Quotes are ordinary characters, so "x,y" in quotes becomes two cells that keep their quote
// marks. The comma at the end of the line opens one more empty cell, which makes five.
TEST(CsvSplit, CellsSplitAtEveryCommaWithoutQuoting) {
  const CSV table = Parse("id,a,b\n1,\"x,y\",,\n");
  ASSERT_EQ(table.m_ArrayData.size(), 2u);
  EXPECT_EQ(table.m_ArrayData[1], (std::vector<std::string>{"1", "\"x", "y\"", "", ""}));
  EXPECT_EQ(table.m_ArrayData[0], (std::vector<std::string>{"id", "a", "b"}));
  // An empty line is one row with one empty cell.
  EXPECT_EQ(Parse("id\n\nx").m_ArrayData[1], (std::vector<std::string>{""}));
}

// The header lookup must be rebuilt together with the rows; a stale one would still find column
// "a" after the reload.
TEST(CsvSplit, ReloadReplacesTheOldRows) {
  CSV table = Parse("id,a\n1,2\n3,4\n");
  ASSERT_TRUE(table.loadDataPublic("id,b\n9,8\n"));
  EXPECT_EQ(table.getCount(), 2);
  EXPECT_EQ(table.length, 1);
  EXPECT_EQ(table.getInt(1, "b"), 8);
  EXPECT_EQ(table.getcol("a"), -1);
}

// ---- lookups

class CsvLookup : public testing::Test {
 protected:
  // Column 0 is a label; "dup" appears twice; row 2 is short.
  CSV table = Parse(
      "id,name,value,dup,dup,price\n"
      "7,apple, 12 ,1,2,1.5\n"
      "8,pear\n"
      "9,plum,,3,4,\n");
};

// A caller cannot tell the first column from an unknown one by name; its cells are reached by
// index only, as getString(0, 0) shows further down.
TEST_F(CsvLookup, ColumnZeroIsNeverFoundByName) {
  EXPECT_EQ(table.getcol("id"), -1);
  EXPECT_EQ(table.getInt(1, "id"), 0);
  EXPECT_EQ(table.getString(1, "id"), "");
  // "NULL" means column 1 without a header lookup.
  const CSV vars = Parse("id,name,value\nSpiritMax,30,x\n");
  // The integer getter takes "NULL" straight to index 1, here the cell 30, although getcol knows
  // no such header.
  EXPECT_EQ(vars.getInt(1, "NULL"), 30);
  EXPECT_EQ(vars.getcol("NULL"), -1);
  EXPECT_EQ(vars.getFloat(1, "NULL"), 0.0f);  // no "NULL" rule for decimals
}

// The two "dup" columns have indexes 3 and 4. Row 3 holds 3 and 4 there, and the lookup by name
// returns the 3.
TEST_F(CsvLookup, DuplicateHeaderTakesTheLowerColumn) {
  EXPECT_EQ(table.getcol("dup"), 3);
  EXPECT_EQ(table.getInt(1, "dup"), 1);
  EXPECT_EQ(table.getInt(3, "dup"), 3);
}

TEST_F(CsvLookup, HeaderRowIsAnOrdinaryRow) {
  EXPECT_EQ(table.getString(0, "name"), "name");
  EXPECT_EQ(table.getString(0, 0), "id");
  EXPECT_EQ(table.getcol("Name"), -1);  // case-sensitive
}

// Blanks are kept in the stored cell and skipped only while converting to a number, so the same
// cell reads as " 12 " and as 12.
TEST_F(CsvLookup, TextIsTakenAsWritten) {
  EXPECT_EQ(table.getString(1, "value"), " 12 ");
  EXPECT_EQ(table.getInt(1, "value"), 12);
  EXPECT_EQ(table.getString(1, 1), "apple");
}

struct Miss {
  const char* what;
  int row;
  const char* column;
};

TEST_F(CsvLookup, OutOfRangeGivesFailureValuesSilently) {
  const Miss misses[] = {
      {"unknown column", 1, "weight"},    {"row past the end", 4, "value"},   {"row far past the end", 1000, "value"},
      {"short row", 2, "value"},          {"short row, decimal", 2, "price"}, {"empty cell", 3, "value"},
      {"empty decimal cell", 3, "price"}, {"negative row", -1, "value"},
  };
  engine::LogCapture log;
  for (const Miss& m : misses) {
    SCOPED_TRACE(m.what);
    EXPECT_EQ(table.getInt(m.row, m.column), 0);
    EXPECT_EQ(table.getFloat(m.row, m.column), 0.0f);
    if (std::string(m.what) != "empty cell" && std::string(m.what) != "empty decimal cell") {
      EXPECT_EQ(table.getString(m.row, m.column), "");
    }
  }
  EXPECT_EQ(table.getInt(1, -1), 0);
  EXPECT_EQ(table.getInt(1, 99), 0);
  EXPECT_EQ(table.getString(1, -3), "");
  EXPECT_TRUE(log.Lines().empty());
}

// A table that was never loaded has no header row either, so lookups must check for that before
// touching row 0.
TEST(CsvLookupEmpty, ATableWithoutRowsGivesFailureValues) {
  const CSV empty;
  EXPECT_EQ(empty.getCount(), 0);
  EXPECT_EQ(empty.length, 0);
  EXPECT_EQ(empty.getcol("a"), -1);
  EXPECT_EQ(empty.getInt(1, "NULL"), 0);
  EXPECT_EQ(empty.getInt(0, 0), 0);
  EXPECT_EQ(empty.getString(0, 0), "");
  EXPECT_EQ(empty.getFloat(1, "a"), 0.0f);
}

// ---- cell grammar

struct IntCase {
  const char* text;
  int value;
  bool valid;
};

class CsvIntCell : public testing::TestWithParam<IntCase> {};

// The text is placed at row 1, column 1 of a small table and read by name, then given to ParseInt
// directly; both routes must agree on what is valid.
TEST_P(CsvIntCell, ParsesOrReadsZeroWithAWarning) {
  const IntCase& c = GetParam();
  engine::LogCapture log;
  const CSV table = Parse(std::string("id,n\nrow,") + c.text + "\n");
  EXPECT_EQ(table.getInt(1, "n"), c.value);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[CSV]"), c.valid ? 0 : 1);
  EXPECT_EQ(CSV::ParseInt(c.text).has_value(), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Cells, CsvIntCell,
                         testing::Values(IntCase{"12", 12, true}, IntCase{" 12", 12, true}, IntCase{"12 ", 12, true},
                                         IntCase{"\t-7\t", -7, true}, IntCase{"+5", 5, true}, IntCase{"007", 7, true},
                                         IntCase{"2147483647", INT_MAX, true}, IntCase{"-2147483648", INT_MIN, true},
                                         IntCase{"2147483648", 0, false}, IntCase{"-2147483649", 0, false},
                                         IntCase{"99999999999999999999", 0, false}, IntCase{"abc", 0, false},
                                         IntCase{"1.5", 0, false}, IntCase{"1 2", 0, false}, IntCase{"+-1", 0, false},
                                         IntCase{"--1", 0, false}, IntCase{"-", 0, false}, IntCase{" ", 0, false},
                                         IntCase{"0x10", 0, false}, IntCase{"1e3", 0, false},
                                         IntCase{"\xEF\xBC\x91", 0, false}));  // fullwidth digit one

struct FloatCase {
  const char* text;
  float value;
  bool valid;
};

class CsvFloatCell : public testing::TestWithParam<FloatCase> {};

// Exact comparison is intended: each expected value is a float literal, so the parser must round
// to the same nearest float.
TEST_P(CsvFloatCell, ParsesOrReadsZeroWithAWarning) {
  const FloatCase& c = GetParam();
  engine::LogCapture log;
  const CSV table = Parse(std::string("id,f\nrow,") + c.text + "\n");
  EXPECT_EQ(table.getFloat(1, "f"), c.value);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[CSV]"), c.valid ? 0 : 1);
}

// Digits are needed on at least one side of the point, so ".5" and "5." pass and "." does not.
// Exponents, hex and the words nan and inf are refused, although the standard C conversions take
// them. The long run of nines has valid syntax and is refused for its size.
INSTANTIATE_TEST_SUITE_P(Cells, CsvFloatCell,
                         testing::Values(FloatCase{"1.99", 1.99f, true}, FloatCase{" 0.5 ", 0.5f, true},
                                         FloatCase{"-3.25", -3.25f, true}, FloatCase{"+2", 2.0f, true},
                                         FloatCase{".5", 0.5f, true}, FloatCase{"5.", 5.0f, true},
                                         FloatCase{"1,5", 1.0f, true},  // the comma splits the cell
                                         FloatCase{"1e3", 0.0f, false}, FloatCase{"1.2.3", 0.0f, false},
                                         FloatCase{".", 0.0f, false}, FloatCase{"nan", 0.0f, false},
                                         FloatCase{"inf", 0.0f, false}, FloatCase{"0x1p3", 0.0f, false},
                                         FloatCase{"1e400", 0.0f, false},
                                         FloatCase{"99999999999999999999999999999999999999999", 0.0f, false}));

TEST(CsvBadCell, WarningNamesTableRowAndColumnOnce) {
  CSV table;
  // Loading from bytes involves no path, so the name is set by hand; the load leaves it alone and
  // the warning quotes it.
  table._filename = "assets/Resources/skin.csv";
  ASSERT_TRUE(table.loadDataPublic("id,a,b\nx,1,oops\n"));
  engine::LogCapture log;
  // Tables may be read over and over during play, so repeated reads of one bad cell must not flood
  // the log. The memory belongs to the cell, not to the getter: the float read after the loop adds
  // no line either.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table.getInt(1, "b"), 0);
  EXPECT_EQ(table.getFloat(1, "b"), 0.0f);  // same cell: already reported
  const std::vector<engine::LogLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, engine::LogType::Warning);
  EXPECT_NE(lines[0].message.find("assets/Resources/skin.csv"), std::string::npos);
  EXPECT_NE(lines[0].message.find("row 1"), std::string::npos);
  EXPECT_NE(lines[0].message.find("column 2"), std::string::npos);
  EXPECT_NE(lines[0].message.find("oops"), std::string::npos);
  // A fresh load reports again.
  ASSERT_TRUE(table.loadDataPublic("id,a,b\nx,1,oops\n"));
  EXPECT_EQ(table.getInt(1, 2), 0);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// A number format with ',' as the decimal point, as on many devices.
struct CommaDecimal : std::numpunct<char> {
  // Under this facet a locale-aware reader would stop at the point in 2.75 or treat it as a group
  // separator, and could read 1.000 as one thousand.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(CsvDecimal, PointIsTheSeparatorWhateverTheLocale) {
  // The new locale owns the facet and deletes it, so there is no matching delete here. Streams
  // follow this C++ locale, while functions such as strtod follow the C locale set below; both are
  // changed so that neither kind of parser can slip through.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const char* cLocale = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string savedC = cLocale ? cLocale : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // used where installed
  const CSV table = Parse("id,f,n\nrow,2.75,1.000\n");
  const float value = table.getFloat(1, "f");
  const int grouped = table.getInt(1, "n");
  // Both locales are put back before the checks, so the results are compared and printed under the
  // usual settings and later tests are not affected.
  std::setlocale(LC_NUMERIC, savedC.c_str());
  std::locale::global(previous);
  EXPECT_EQ(value, 2.75f);
  EXPECT_EQ(grouped, 0);  // no thousands separators in integers
}

}  // namespace
