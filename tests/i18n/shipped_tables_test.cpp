// The committed text tables: every key the game asks for has a text in every
// language, and translations keep the placeholders of the English text.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "data/game_config.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "i18n/lang.h"
#include "i18n/language_localization_manager.h"
#include "i18n/localization_table.h"
#include "i18n/text_keys.h"
#include "i18n_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using ringfall::i18n::kLabelTextKeys;
using ringfall::i18n::kLangKeys;
using ringfall::i18n::kSkinTextKeys;
using ringfall::i18n::kTextKeys;

// The position in this list is the language's index in the table. The manager test expects
// currentLanguage to equal it, and the expected texts there are listed in the same order, so a new
// language has to take the same place in all of them.
constexpr const char* kLanguages[] = {"English",  "German",  "Italian", "Spanish", "Portuguese",
                                      "Japanese", "Chinese", "French",  "Russian"};

// Joins the four key lists without removing duplicates, which would only be looked up twice.
std::vector<std::string> AllKeys() {
  std::vector<std::string> keys;
  for (auto k : kTextKeys) keys.emplace_back(k);
  for (auto k : kSkinTextKeys) keys.emplace_back(k);
  for (auto k : kLabelTextKeys) keys.emplace_back(k);
  for (auto k : ringfall::i18n::kOfferTextKeys) keys.emplace_back(k);
  return keys;
}

// Counts each kind of placeholder, so that two texts can be compared whatever their word order.
// "<<5>> of XXX" gives {1, 0, 1, 1}.
std::array<std::size_t, 4> Markers(const std::string& text) {
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    // The search goes on behind the whole match, so matches never overlap: "XXXX" counts as one
    // "XXX".
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
  };
  return {count("XXX"), count("YYY"), count("<<"), count(">>")};
}

class ShippedTables : public i18n_test::TextTableTest {};

TEST_F(ShippedTables, EveryKeyHasATextInEveryLanguage) {
  const auto table = engine::Resources::Load("Localization");
  ASSERT_TRUE(table.has_value()) << "no Localization resource under " << engine::Resources::Root();
  // Capturing starts before the first parse, so the warning count at the end covers the English
  // reference as well as all nine passes.
  LogCapture log;
  const auto english = ringfall::i18n::ParseLocalizationTable(*table, 0);
  // The entry named "key" holds the column's language code. This proves that index 0 is English
  // before it serves as the reference.
  EXPECT_EQ(english.at("key"), "en");
  for (int index = 0; index < 9; ++index) {
    const auto texts = ringfall::i18n::ParseLocalizationTable(*table, index);
    EXPECT_EQ(texts.size(), english.size());
    for (const std::string& key : AllKeys()) {
      auto it = texts.find(key);
      // Has to stop the test, since the iterator is dereferenced next. Index 0 goes first, so a
      // key missing in English also ends here, before english.at(key) could throw.
      ASSERT_NE(it, texts.end()) << key;
      EXPECT_FALSE(it->second.empty()) << key << " in language " << index;
      EXPECT_EQ(Markers(it->second), Markers(english.at(key))) << key << " in language " << index;
      // A quote left in a text would mean that the quoting of a table field was read as part of
      // the text.
      EXPECT_EQ(it->second.find('"'), std::string::npos) << key << " in language " << index;
    }
  }
  EXPECT_EQ(log.Count(LogType::Warning), 0);  // no short lines, no repeated keys
}

TEST_F(ShippedTables, LoadsThroughTheManagerInEachLanguage) {
  // Texts with commas are quoted fields of the table.
  const char* noThanks[] = {"No, thanks",       "Nein, danke",  "No, grazie", "No, gracias", "Não, obrigado",
                            "いいえ、結構です", "不用了，谢谢", "Non merci",  "Нет, спасибо"};
  const char* shop[] = {"Shop", "Shop", "Negozio", "Tienda", "Loja", "ショップ", "商店", "Boutique", "Магазин"};
  for (int i = 0; i < 9; ++i) {
    UseLanguage(kLanguages[i]);
    // Opened after the language switch, so it counts warnings from getting the manager and from
    // the lookups, not from UseLanguage itself.
    LogCapture log;
    ringfall::i18n::LanguageLocalizationManager& manager = *ringfall::i18n::LanguageLocalizationManager::GetInstance();
    EXPECT_EQ(manager.GetString("NO_THANKS"), noThanks[i]);
    EXPECT_EQ(manager.GetString("SHOP"), shop[i]);
    EXPECT_EQ(manager.currentLanguage, i);
    // The wording differs by language, so only the inserted value is looked for. A text whose
    // placeholder was not filled would have no 3.
    EXPECT_NE(manager.GetString("X_DAY", "3").find('3'), std::string::npos) << kLanguages[i];
    EXPECT_EQ(manager.GetString("HELL_TICKET_COST").find("<<"), std::string::npos) << kLanguages[i];
    EXPECT_EQ(log.Count(LogType::Warning), 0) << kLanguages[i];
  }
}

TEST_F(ShippedTables, SkinTableNamesKeysThatExist) {
  const CSV& skins = GameConfig::skindata();
  // Row 0 is not checked, so at least one more row is required. Otherwise the loop would pass
  // without having looked at anything.
  ASSERT_GT(skins.getCount(), 1);
  std::set<std::string> known;
  for (auto k : kSkinTextKeys) known.emplace(k);
  for (int row = 1; row < skins.getCount(); ++row) {
    for (const char* column : {"name", "desc"}) {
      const std::string key = skins.getString(row, column);
      // A skin may leave its name or description empty; only a key that is given must be known.
      if (key.empty()) continue;
      EXPECT_TRUE(known.count(key)) << "skin row " << row << " names unknown key " << key;
    }
  }
}

TEST_F(ShippedTables, TwoGroupTablesHaveEveryLabel) {
  for (const char* group : {"en", "cn"}) {
    LogCapture log;
    ringfall::i18n::Lang::SetLanguage(group);
    const auto& lang = ringfall::i18n::Lang::Instance();
    // Together with the loop below, equal sizes mean that the group has a text for each listed key
    // and no entries besides.
    EXPECT_EQ(lang.localizedText.size(), kLangKeys.size()) << group;
    for (auto key : kLangKeys) {
      const std::string text = lang.Translate(std::string(key));
      EXPECT_FALSE(text.empty()) << key;
      // A lookup that hands back the key itself is not empty, so it needs its own check to count
      // as a missing text.
      EXPECT_NE(text, key) << key << " in " << group;
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0) << group;
  }
  // Relies on the loop having ended with "cn": the language set last is still in force here.
  EXPECT_EQ(ringfall::i18n::Lang::Instance().Translate("RP_WITHDRAW"), "提现");
}

}  // namespace
