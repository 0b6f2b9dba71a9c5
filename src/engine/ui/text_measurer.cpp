/*
 * Holds one process-wide measurer for text layout, falling back to a fixed-advance one while none
 * is installed, and counts installs so that cached layouts can tell they are stale.
 */
#include "engine/ui/text_measurer.h"

#include "engine/ui/text_chars.h"

namespace engine {
namespace {

struct State {
  const TextMeasurer* installed = nullptr;
  uint32_t generation = 1;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
  static const FixedAdvanceMeasurer fixed;
  return S().installed ? *S().installed : fixed;
}

void TextMeasurer::Install(const TextMeasurer* measurer) {
  S().installed = measurer;
  ++S().generation;
}

uint32_t TextMeasurer::generation() { return S().generation; }

float FixedAdvanceMeasurer::Width(std::string_view utf8, float size, bool) const {
  float columns = 0.0f;
  size_t i = 0;
  char32_t cp = 0;
  while (NextCodePoint(utf8, i, cp)) {
    if (IsCombiningMark(cp)) continue;
    columns += IsWideCodePoint(cp) ? 2.0f : 1.0f;
  }
  // A column is half an em: one Latin letter plus one CJK character at size 20 gives 3 columns, so
  // 30 pixels.
  return columns * size * 0.5f;
}

}  // namespace engine
