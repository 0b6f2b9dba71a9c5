#pragma once
// i18n: the interface texts of the game in the player's language.
// Owns the nine-language text table "Localization" (LanguageLocalizationManager,
// with the label text logic of LocalizedText) and the two-group JSON tables
// "Lang/cn" and "Lang/en" (Lang, with the label logic of LangText), plus the
// list of keys the game asks for (text_keys.h).
// Calls only the engine: resources, log, device language and preferences.

#include <optional>
#include <string>
#include <unordered_set>

#include "i18n/localization_table.h"

namespace ringfall::i18n {

// The one holder of the nine-language table. The table is read on the first
// lookup of any kind, in the column of the device's system language.
class LanguageLocalizationManager {
 public:
  // The single instance; never null.
  static LanguageLocalizationManager* GetInstance();

  // The text of `key` with "<<" and ">>" turned into the white colour mark-up
  // of the label renderer. A key the table lacks reads as the key itself, with
  // a warning naming it (once per key), so a missing text shows as something
  // a tester can trace instead of a blank.
  std::string GetString(const std::string& key);
  // The text with every "XXX" replaced by `XXX`; markers are left as written.
  std::string GetString(const std::string& key, const std::string& XXX);
  // Every "XXX" replaced by `XXX`, then every "YYY" by `YYY`.
  std::string GetString(const std::string& key, const std::string& XXX, const std::string& YYY);

  // The text of `key` when the table has one (markers as written), else
  // `fallback`, without a warning: for names a data table also carries.
  std::string GetStringOr(const std::string& key, const std::string& fallback);

  // Reads the table now: picks the column from the system language, stores it
  // in `currentLanguage` and in the preferences integer "currentLanguage".
  void Load();
  // Forgets the table, so the next lookup reads it again with the system
  // language of that moment (tests switch languages with this).
  void ReloadForTests();

  // Key to text in the current language; empty until the table is loaded.
  std::optional<TextMap> localization;
  // The language column in use (0 English ... 8 Russian).
  int currentLanguage = 0;

 private:
  // The text of `key`, loading the table first; nullptr when absent (warned).
  const std::string* Find(const std::string& key);

  std::unordered_set<std::string> warnedKeys_;
};

}  // namespace ringfall::i18n
