/*
 * Maps a system language name to a column of the text table, and a column to its language code,
 * through two fixed lists that must keep the same column order.
 */
#include "i18n/language_index.h"

#include <string_view>
#include <utility>

namespace ringfall::i18n {

int LanguageIndexFor(const std::string& systemLanguage) {
  static constexpr std::pair<std::string_view, int> kColumns[] = {
      {"English", 0},
      {"German", 1},
      {"Italian", 2},
      {"Spanish", 3},
      {"Portuguese", 4},
      {"Japanese", 5},
      {"Chinese", 6},
      {"ChineseSimplified", 6},
      {"ChineseTraditional", 6},
      {"French", 7},
      {"Russian", 8},
  };
  // Names are compared exactly, case included: "German" gives 1, "german" falls through to 0.
  for (const auto& [name, index] : kColumns) {
    if (systemLanguage == name) return index;
  }
  return 0;
}

const char* LanguageCode(int languageIndex) {
  static constexpr const char* kCodes[kLanguageCount] = {"en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"};
  if (languageIndex < 0 || languageIndex >= kLanguageCount) return kCodes[0];
  return kCodes[languageIndex];
}

}  // namespace ringfall::i18n
