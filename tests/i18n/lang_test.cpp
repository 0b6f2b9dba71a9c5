/*
 * Checks the JSON-based language groups: loading a group, looking up keys, coping with damaged
 * data, and applying the result to labels. Tests place JSON in the in-memory resources under
 * "Lang/" plus the group name, reload Lang, and read its single shared instance. The label test
 * also relies on a shared default font that stays set once a label has chosen it, so the order of
 * its language switches matters.
 */
#include "i18n/lang.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "i18n/lang_text.h"
#include "i18n_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using ringfall::i18n::Lang;
using ringfall::i18n::LangText;
using ringfall::i18n::LangTextConfig;
using ringfall::i18n::ParseLocalizationData;

class LangTest : public i18n_test::TextTableTest {
 protected:
  // The override has to come before the reload, since a table that is already loaded would not
  // show the new JSON.
  void UseJson(const std::string& group, const std::string& json) {
    engine::Resources::Override("Lang/" + group, json);
    Lang::ReloadForTests();
  }
};

TEST_F(LangTest, TranslatesFromTheChosenGroup) {
  engine::Resources::Override("Lang/en", R"({"fontPath":"new","items":[{"key":"OPEN","value":"Open"}]})");
  engine::Resources::Override("Lang/cn", R"({"fontPath":"","items":[{"key":"OPEN","value":"开"}]})");
  Lang::ReloadForTests();
  EXPECT_EQ(Lang::Instance()._language, "en");
  EXPECT_EQ(Lang::Instance().Translate("OPEN"), "Open");
  EXPECT_EQ(Lang::Instance().fontPath, "new");
  // A key without an entry comes back unchanged, so authored text can be passed through Translate.
  EXPECT_EQ(Lang::Instance().Translate("Unknown label"), "Unknown label");

  Lang::SetLanguage("cn");
  EXPECT_EQ(Lang::Instance()._language, "cn");
  EXPECT_EQ(Lang::Instance().Translate("OPEN"), "开");

  LogCapture log;
  // A name that is not a known group is refused with one warning, and the language falls back to
  // "en" instead of staying at "cn".
  Lang::SetLanguage("../Configs/AppConfig");
  EXPECT_EQ(log.Count(LogType::Warning, "unknown language group"), 1);
  EXPECT_EQ(Lang::Instance()._language, "en");
}

// One damaged input, part of the warning it must cause, and the number of entries that survive it.
struct BadJsonCase {
  const char* name;
  const char* json;
  const char* warning;
  std::size_t items;
};

class LangBadJson : public LangTest, public ::testing::WithParamInterface<BadJsonCase> {};

TEST_P(LangBadJson, WarnsAndKeepsWhatIsUsable) {
  const BadJsonCase& c = GetParam();
  LogCapture log;
  UseJson("en", c.json);
  EXPECT_EQ(Lang::Instance().localizedText.size(), c.items);
  // With an entry kept, "A" gives its text "a"; with none, the key itself comes back.
  EXPECT_EQ(Lang::Instance().Translate("A"), c.items ? "a" : "A");
  EXPECT_GE(log.Count(LogType::Warning, c.warning), 1) << c.json;
}

// In the bad_items_skipped case only the first of five items has a string for both key and value,
// so one entry remains. A repeated key also leaves one entry, the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangBadJson,
    ::testing::Values(
        BadJsonCase{"not_json", "{\"items\": [", "not valid JSON", 0},
        BadJsonCase{"not_an_object", "[1, 2]", "not a JSON object", 0},
        BadJsonCase{"no_items", "{\"fontPath\": \"x\"}", "no \"items\"", 0},
        BadJsonCase{"items_not_array", "{\"items\": {\"key\": \"A\"}}", "not an array", 0},
        BadJsonCase{"bad_items_skipped",
                    R"({"items":[{"key":"A","value":"a"},{"key":"B"},{"key":1,"value":"x"},7,{"value":"v"}]})",
                    "skipped", 1},
        BadJsonCase{"repeated_key_first_kept", R"({"items":[{"key":"A","value":"a"},{"key":"A","value":"b"}]})",
                    "repeated key 'A'", 1}),
    [](const ::testing::TestParamInfo<BadJsonCase>& info) { return std::string(info.param.name); });

TEST_F(LangTest, MissingResourceGivesAnEmptyTable) {
  LogCapture log;
  // Overriding with nullopt makes the resource count as missing, which differs from one with empty
  // content.
  engine::Resources::Override("Lang/en", std::nullopt);
  Lang::ReloadForTests();
  EXPECT_TRUE(Lang::Instance().localizedText.empty());
  EXPECT_EQ(Lang::Instance().Translate("A"), "A");
  EXPECT_EQ(log.Count(LogType::Warning, "\"Lang/en\" not found"), 1);
}

TEST_F(LangTest, FontPathOfAnotherTypeReadsEmpty) {
  // A number in place of the font path does not spoil the rest: the data still parses and the path
  // reads as empty.
  auto data = ParseLocalizationData(R"({"fontPath": 3, "items": []})");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->fontPath, "");
}

TEST_F(LangTest, LangTextTranslatesAndPicksItsLanguageConfig) {
  engine::Resources::Override("Lang/en", R"({"items":[{"key":"RP_OPEN","value":"Open"}]})");
  engine::Resources::Override("Lang/cn", R"({"items":[{"key":"RP_OPEN","value":"开"}]})");
  LangText label;
  // Each entry holds a language, best fit, font size and height. A size or height of 0 means
  // "leave as it is" and comes back without a value.
  label.langConfigs = {{"cn", true, 40, 0}, {"en", false, 0, 120}, {"en", true, 99, 99}};

  Lang::SetLanguage("cn");
  auto look = label.Start("RP_OPEN");
  EXPECT_EQ(look.text, "开");
  // This holds only while no shared font is set, so the Chinese label has to start before the
  // English one.
  EXPECT_EQ(look.font, "");  // Chinese labels keep their font
  EXPECT_EQ(look.bestFit, true);
  EXPECT_EQ(look.fontSize, 40);
  EXPECT_FALSE(look.height.has_value());

  Lang::SetLanguage("en");
  look = label.Start("RP_OPEN");
  EXPECT_EQ(look.text, "Open");
  EXPECT_EQ(look.font, LangText::kDefaultFontResource);
  EXPECT_EQ(LangText::SharedDefaultFont(), LangText::kDefaultFontResource);
  EXPECT_EQ(look.bestFit, false);  // the first matching entry wins
  EXPECT_FALSE(look.fontSize.has_value());
  EXPECT_EQ(look.height, 120);

  // Once set, the shared font is given to every label, Chinese ones too.
  Lang::SetLanguage("cn");
  // Without any configs the label gets no best-fit, and its text, being no known key, is shown as
  // written.
  LangText plain;
  look = plain.Start("authored text");
  EXPECT_EQ(look.text, "authored text");
  EXPECT_EQ(look.font, LangText::kDefaultFontResource);
  EXPECT_FALSE(look.bestFit.has_value());
}

}  // namespace
