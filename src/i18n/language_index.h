#pragma once
// Which column of the nine-language text table serves a system language.

#include <string>

namespace ringfall::i18n {

// Column order after the key: en, de, it, es, pt, ja, zh, fr, ru.
constexpr int kLanguageCount = 9;

// 0 English (and every language without a column of its own), 1 German,
// 2 Italian, 3 Spanish, 4 Portuguese, 5 Japanese, 6 Chinese (simplified or
// traditional), 7 French, 8 Russian.
int LanguageIndexFor(const std::string& systemLanguage);

// The table's language code of an index ("en" for one out of range).
const char* LanguageCode(int languageIndex);

}  // namespace ringfall::i18n
