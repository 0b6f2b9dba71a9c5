#pragma once
// Reads the nine-language text table: one record per line, the key first,
// then one text per language (see localization_line.h for the fields).

#include <string>
#include <string_view>
#include <unordered_map>

namespace ringfall::i18n {

using TextMap = std::unordered_map<std::string, std::string>;

// Maps each key to its text in column `languageIndex` + 1. Lines split at line
// feeds; one trailing carriage return is dropped; empty lines are skipped; the
// header line is loaded like any other. Faults in the data are logged and
// mended so that a player never sees a blank where a text belongs:
// - a line without the language's column gets its English text, or, without
//   that too, the key itself;
// - a repeated key keeps its first text.
// An index out of range reads as English.
TextMap ParseLocalizationTable(std::string_view text, int languageIndex);

}  // namespace ringfall::i18n
