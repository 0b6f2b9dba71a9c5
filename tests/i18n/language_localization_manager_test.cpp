/*
 * Checks the manager that picks a table column from the system language and answers text lookups
 * from it. A test sets the table and language through the fixture, which only makes the manager
 * forget its data; the first GetString then loads the table, chooses the column and stores its
 * index in the preferences. Later lookups use the loaded table until the next reload. The
 * one-argument lookup also turns colour markers into tags, while the longer forms fill
 * placeholders.
 */
#include "i18n/language_localization_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "engine/storage/player_prefs.h"
#include "i18n_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;

ringfall::i18n::LanguageLocalizationManager& Manager() {
  return *ringfall::i18n::LanguageLocalizationManager::GetInstance();
}

class LocalizationManager : public i18n_test::TextTableTest {};

// A system language name, the column index it must select, counted from 0 after the key, and the
// text of "ONE" in that column.
struct LanguageCase {
  const char* systemLanguage;
  int index;
  const char* text;
};

class LanguageChoice : public i18n_test::TextTableTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, SelectsTheColumnAndStoresIt) {
  const LanguageCase& c = GetParam();
  UseTable(i18n_test::kSmallTable, c.systemLanguage);
  EXPECT_EQ(Manager().GetString("ONE"), c.text);
  EXPECT_EQ(Manager().currentLanguage, c.index);
  // The default of -1 tells "nothing stored" apart from English, which is stored as 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLanguage", -1), c.index);
}

// Italian and Spanish share the text "uno", so only the index tells them apart. The three Chinese
// names share column 6, and languages without a column use English.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageChoice,
                         ::testing::Values(LanguageCase{"English", 0, "one"}, LanguageCase{"German", 1, "eins"},
                                           LanguageCase{"Italian", 2, "uno"}, LanguageCase{"Spanish", 3, "uno"},
                                           LanguageCase{"Portuguese", 4, "um"}, LanguageCase{"Japanese", 5, "いち"},
                                           LanguageCase{"Chinese", 6, "一"}, LanguageCase{"ChineseSimplified", 6, "一"},
                                           LanguageCase{"ChineseTraditional", 6, "一"}, LanguageCase{"French", 7, "un"},
                                           LanguageCase{"Russian", 8, "один"}, LanguageCase{"Korean", 0, "one"},
                                           LanguageCase{"Dutch", 0, "one"}, LanguageCase{"Unknown", 0, "one"}));

TEST_F(LocalizationManager, LoadsLazilyOnTheFirstLookupOfAnyKind) {
  UseTable(i18n_test::kSmallTable, "German");
  // Setting the table and language loads nothing yet, and the preference is not written before the
  // first lookup either.
  EXPECT_FALSE(Manager().localization.has_value());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("currentLanguage"));
  EXPECT_EQ(Manager().GetString("ONE", "x", "y"), "eins");
  EXPECT_TRUE(Manager().localization.has_value());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLanguage"), 1);

  // Once loaded, the table stays: a changed resource is not read again.
  engine::Resources::Override("Localization", "ONE,changed,geändert\n");
  EXPECT_EQ(Manager().GetString("ONE", "x"), "eins");
  Manager().ReloadForTests();
  EXPECT_EQ(Manager().GetString("ONE", "x"), "geändert");
}

TEST_F(LocalizationManager, TableEdgeCases) {
  UseTable(
      "EMPTY,English,\n"
      "COMMA,\"one, two\",\"eins, zwei\"\n"
      "QUOTE,\"say \"\"hi\"\"\",\"sag \"\"hallo\"\"\"\n",
      "German");
  // An empty German field is a valid translation, so the English text does not stand in for it.
  EXPECT_EQ(Manager().GetString("EMPTY"), "");
  EXPECT_EQ(Manager().GetString("COMMA"), "eins, zwei");
  // Doubled quotes inside a quoted field are kept doubled, not reduced to one.
  EXPECT_EQ(Manager().GetString("QUOTE"), "sag \"\"hallo\"\"");
}

TEST_F(LocalizationManager, ColourMarkersOnlyInTheOneArgumentLookup) {
  UseTable("HI,Hit <<big>> now XXX YYY\nNEST,<<<x>>>\n");
  EXPECT_EQ(Manager().GetString("HI"), "Hit <color=#ffffffff>big</color> now XXX YYY");
  EXPECT_EQ(Manager().GetString("HI", "3"), "Hit <<big>> now 3 YYY");
  EXPECT_EQ(Manager().GetString("HI", "3", "4"), "Hit <<big>> now 3 4");
  // Markers are matched from the left: the first two "<" open the tag and the third stays as text,
  // then the first two ">" close it and the last one is left over.
  EXPECT_EQ(Manager().GetString("NEST"), "<color=#ffffffff><x</color>>");
}

TEST_F(LocalizationManager, PlaceholderReplacement) {
  UseTable("COINS,XXX coins\nTWO,XXX/XXX of YYY\nNONE,plain\n");
  EXPECT_EQ(Manager().GetString("COINS", "3"), "3 coins");
  // Every XXX in the text takes the first argument, and YYY stays visible when no second one is
  // given.
  EXPECT_EQ(Manager().GetString("TWO", "1"), "1/1 of YYY");
  EXPECT_EQ(Manager().GetString("TWO", "1", "9"), "1/1 of 9");
  EXPECT_EQ(Manager().GetString("NONE", "1", "9"), "plain");
  // Replacements are applied in order: an argument holding "YYY" is filled too.
  EXPECT_EQ(Manager().GetString("TWO", "YYY", "2"), "2/2 of 2");
  // An argument holding "XXX" is not scanned again.
  EXPECT_EQ(Manager().GetString("COINS", "XXX"), "XXX coins");
}

TEST_F(LocalizationManager, MissingKeyShowsTheKeyAndWarnsOnce) {
  UseTable(i18n_test::kSmallTable);
  LogCapture log;
  EXPECT_EQ(Manager().GetString("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_EQ(Manager().GetString("NO_SUCH_KEY", "1"), "NO_SUCH_KEY");
  // The three forms of GetString share the record of reported keys, so three misses of one key
  // give a single warning.
  EXPECT_EQ(Manager().GetString("NO_SUCH_KEY", "1", "2"), "NO_SUCH_KEY");
  EXPECT_EQ(Manager().GetString("OTHER"), "OTHER");
  EXPECT_EQ(log.Count(LogType::Warning, "'NO_SUCH_KEY'"), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "'OTHER'"), 1);
}

TEST_F(LocalizationManager, MissingResourceShowsKeysAndLogsAnError) {
  engine::Resources::Override("Localization", std::nullopt);
  // Besides setting the language, this makes the manager forget its table, so the missing resource
  // is noticed on the next lookup.
  UseLanguage("French");
  LogCapture log;
  EXPECT_EQ(Manager().GetString("ONE"), "ONE");
  EXPECT_EQ(Manager().GetString("TWO"), "TWO");
  EXPECT_EQ(log.Count(LogType::Error, "\"Localization\""), 1);  // read once, not on every lookup
  // The language is still chosen when there is no table to read.
  EXPECT_EQ(Manager().currentLanguage, 7);
}

TEST_F(LocalizationManager, SwitchingLanguagesReloads) {
  UseTable(i18n_test::kSmallTable, "Russian");
  EXPECT_EQ(Manager().GetString("ONE"), "один");
  UseLanguage("Japanese");
  EXPECT_EQ(Manager().GetString("ONE"), "いち");
  // The index 8 stored for Russian does not hold the manager to that language; the system language
  // decides again and overwrites it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLanguage"), 5);
}

}  // namespace
