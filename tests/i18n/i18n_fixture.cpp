/*
 * Brings the process-wide state behind the text lookups to a known point before each test and puts
 * it back afterwards. The resource overrides, preferences, system language and loaded tables are
 * shared by the whole process, so a value left behind would reach the next test.
 */
#include "i18n_fixture.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "i18n/lang.h"
#include "i18n/lang_text.h"
#include "i18n/language_localization_manager.h"

namespace i18n_test {

const char* const kSmallTable =
    "key,en,de,it,es,pt,ja,zh,fr,ru\n"
    "ONE,one,eins,uno,uno,um,いち,一,un,один\n";

void TextTableTest::SetUp() {
  engine::Log::SetEchoEnabled(false);
  engine::Resources::ClearOverrides();
  engine::PlayerPrefs::DeleteAll();
  engine::Device::SetSystemLanguage("English");
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  ringfall::i18n::Lang::SetLanguage("en");
  ringfall::i18n::Lang::ReloadForTests();
  ringfall::i18n::LangText::ResetSharedDefaultFont();
}

void TextTableTest::TearDown() {
  // Overrides go before the reloads, so a later lookup cannot load this test's table again.
  engine::Resources::ClearOverrides();
  engine::Device::SetSystemLanguage("");
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  ringfall::i18n::Lang::SetLanguage("en");
  ringfall::i18n::Lang::ReloadForTests();
  engine::Log::SetEchoEnabled(true);
}

void TextTableTest::UseTable(const std::string& table, const std::string& language) {
  engine::Resources::Override("Localization", table);
  UseLanguage(language);
}

void TextTableTest::UseLanguage(const std::string& language) {
  engine::Device::SetSystemLanguage(language);
  // Drops the loaded table as well; without this a lookup would go on answering in the earlier
  // language.
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
}

}  // namespace i18n_test
