/*
 * Builds the key-to-text map for one language in a single pass over the table. Each line is cut
 * out at its line feed, split by SplitLocalizationLine and reduced to its key and one chosen text.
 * Lines that lack the wanted text still give an entry, with a logged warning that names the line.
 */
#include "i18n/localization_table.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "i18n/language_index.h"
#include "i18n/localization_line.h"

namespace ringfall::i18n {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Keys and texts quoted in log lines are cut short so one bad line cannot
// flood the log.
std::string Shorten(std::string_view s) {
  constexpr std::size_t kMax = 60;
  if (s.size() <= kMax) return std::string(s);
  return std::string(s.substr(0, kMax)) + "...";
}

}  // namespace

TextMap ParseLocalizationTable(std::string_view text, int languageIndex) {
  if (languageIndex < 0 || languageIndex >= kLanguageCount) {
    engine::Log::Warning("[Localization] language index " + std::to_string(languageIndex) +
                         " is out of range; English used");
    languageIndex = 0;
  }
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

  // Field 0 is the key, so language 0 reads field 1 and language 8 reads field 9.
  const std::size_t column = static_cast<std::size_t>(languageIndex) + 1;
  TextMap map;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  // A text that ends in a line feed gives one last empty line, which is skipped: in a text of size
  // 4 ending so, the second pass starts at 4 and leaves `start` at 5.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before empty lines are skipped, so logged numbers match the lines of the text, from
    // 1.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;

    std::vector<std::string> fields = SplitLocalizationLine(line);
    if (fields.empty()) continue;
    std::string& key = fields[0];
    std::string value;
    if (column < fields.size()) {
      value = std::move(fields[column]);
    } else if (fields.size() > 1) {
      engine::Log::Warning("[Localization] line " + std::to_string(lineNumber) + " (key '" + Shorten(key) +
                           "') has no " + LanguageCode(languageIndex) + " text; English used");
      value = std::move(fields[1]);
    } else {
      engine::Log::Warning("[Localization] line " + std::to_string(lineNumber) + " (key '" + Shorten(key) +
                           "') has no texts; the key is shown");
      value = key;
    }
    // On a repeated key try_emplace keeps the stored text, and `it` points at that older entry.
    auto [it, inserted] = map.try_emplace(std::move(key), std::move(value));
    if (!inserted) {
      engine::Log::Warning("[Localization] repeated key '" + Shorten(it->first) + "' on line " +
                           std::to_string(lineNumber) + "; the first text is kept");
    }
  }
  return map;
}

}  // namespace ringfall::i18n
