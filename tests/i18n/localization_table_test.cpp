/*
 * Checks how a whole table becomes a map from key to text for one language index, where index 0 is
 * the first column after the key. The tests cover line endings, empty and missing fields, repeated
 * keys and bad indexes. Faulty rows are mended and reported as warnings, which a LogCapture
 * collects, so it must exist before the parse it watches.
 */
#include "i18n/localization_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using ringfall::i18n::ParseLocalizationTable;

constexpr const char* kHeader = "key,en,de,it,es,pt,ja,zh,fr,ru\n";

TEST(LocalizationTable, PicksTheLanguageColumnAndKeepsTheHeader) {
  const std::string table = std::string(kHeader) + "ONE,one,eins,uno,uno,um,いち,一,un,один\n";
  const char* expected[] = {"one", "eins", "uno", "uno", "um", "いち", "一", "un", "один"};
  const char* codes[] = {"en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"};
  for (int i = 0; i < 9; ++i) {
    const auto map = ParseLocalizationTable(table, i);
    // The header is treated like any other row, so it adds the entry "key" with the language code
    // as its text.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("ONE"), expected[i]);
    EXPECT_EQ(map.at("key"), codes[i]);
  }
}

TEST(LocalizationTable, LineEndingsAndEmptyLines) {
  // The line for B ends in two carriage returns: one goes with the line feed, the other adds an
  // empty field after b1, which is what index 1 reads.
  const auto map = ParseLocalizationTable("A,a1,a2\r\n\r\n\nB,b1\r\r\nC,c1,c2", 1);
  EXPECT_EQ(map.at("A"), "a2");
  // Only one carriage return is dropped; the second stands for an empty field.
  EXPECT_EQ(map.at("B"), "");
  EXPECT_EQ(map.at("C"), "c2");  // no line feed after the last line
  EXPECT_EQ(map.size(), 3u);
  EXPECT_TRUE(ParseLocalizationTable("", 0).empty());
  EXPECT_TRUE(ParseLocalizationTable("\n\r\n\n", 0).empty());
}

TEST(LocalizationTable, EmptyTranslationIsAnEmptyText) {
  LogCapture log;
  const auto map = ParseLocalizationTable("E,english,,x,\nL,english,x,x,", 1);
  EXPECT_EQ(map.at("E"), "");
  EXPECT_EQ(ParseLocalizationTable("L,english,x,x,", 3).at("L"), "");  // trailing empty field
  // An empty field counts as present, so no fallback is used and nothing is logged.
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST(LocalizationTable, ShortLineFallsBackToEnglishThenToTheKey) {
  LogCapture log;
  // Index 8 needs ten fields and none of these lines has them.
  const auto map = ParseLocalizationTable("SHORT,english,german\nBARE\nBARE2,\n", 8);
  EXPECT_EQ(map.at("SHORT"), "english");
  EXPECT_EQ(map.at("BARE"), "BARE");
  EXPECT_EQ(map.at("BARE2"), "");  // English is present but empty
  EXPECT_EQ(log.Count(LogType::Warning, "'SHORT'"), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "'BARE'"), 1);
}

TEST(LocalizationTable, RepeatedKeyKeepsTheFirstText) {
  LogCapture log;
  const auto map = ParseLocalizationTable("K,first\nK,second\n", 0);
  EXPECT_EQ(map.at("K"), "first");
  // Lines are counted from 1 in the message.
  EXPECT_EQ(log.Count(LogType::Warning, "repeated key 'K' on line 2"), 1);
}

TEST(LocalizationTable, OddInputIsMendedNotFatal) {
  LogCapture log;
  // Valid indexes run from 0 to 8; the values just outside are treated as English, with one
  // warning each.
  EXPECT_EQ(ParseLocalizationTable("K,en,de", -1).at("K"), "en");
  EXPECT_EQ(ParseLocalizationTable("K,en,de", 9).at("K"), "en");
  EXPECT_EQ(log.Count(LogType::Warning, "out of range"), 2);
  // A byte-order mark does not become part of the first key.
  EXPECT_EQ(ParseLocalizationTable("\xEF\xBB\xBFK,en", 0).count("K"), 1u);
  // Long keys are cut short in the log.
  const std::string longKey(5000, 'k');
  // Clears the two range warnings, so the single line counted below comes from the long key.
  log.Clear();
  ParseLocalizationTable(longKey + "\n", 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_LT(log.Lines()[0].message.size(), 200u);
}

}  // namespace
