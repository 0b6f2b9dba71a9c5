// Label texts come from tables and the server: the mark-up parser and the
// line layout must take any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_measurer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes pick the box and the settings.
  engine::TextSettings s;
  s.boxWidth = static_cast<float>(data[0]) * 4.0f;
  s.boxHeight = static_cast<float>(data[1]) * 4.0f;
  s.alignment = static_cast<engine::TextAnchor>(data[0] % 9);
  s.bestFit = (data[1] & 1) != 0;
  s.horizontalOverflow = (data[1] & 2) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
  s.verticalOverflow = (data[1] & 4) ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
  s.richText = (data[1] & 8) == 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<engine::RichSpan> spans;
  engine::ParseRichText(text, spans);
  size_t total = 0;
  for (const auto& span : spans) total += span.text.size();
  if (total > text.size()) __builtin_trap();  // tags only ever disappear

  engine::TextLayout layout;
  engine::LayoutText(text, s, engine::TextMeasurer::Current(), layout);
  for (const auto& run : layout.runs) {
    if (static_cast<size_t>(run.offset) + run.length > layout.text.size()) __builtin_trap();
  }
  return 0;
}
