// Arbitrary bytes through the text-table readers: the line splitter, the
// nine-language table and the two-group JSON table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "i18n/lang.h"
#include "i18n/localization_line.h"
#include "i18n/localization_table.h"
#include "i18n/text_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  // The first byte picks the language column; the rest is the input.
  const int language = data[0] % 11 - 1;  // includes the out-of-range -1 and 9
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto fields = ringfall::i18n::SplitLocalizationLine(text);
  std::size_t total = 0;
  for (const auto& field : fields) total += field.size();
  if (total > text.size()) __builtin_trap();  // fields are pieces of the line

  const auto map = ringfall::i18n::ParseLocalizationTable(text, language);
  for (const auto& [key, value] : map) (void)ringfall::i18n::ToUpperText(value);

  (void)ringfall::i18n::ParseLocalizationData(text);
  return 0;
}
