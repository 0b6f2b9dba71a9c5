/*
 * Measures text by summing advances at a whole pixel size and scaling the result to the exact size
 * asked for.
 */
#include "app/text/font_measurer.h"

#include "engine/ui/text_chars.h"

namespace ringfall::app {
namespace {

// Metrics come at whole pixel sizes; scale them to the size asked for.
float Scale(float size, int px) { return size > 0.0f ? size / static_cast<float>(px) : 0.0f; }

}  // namespace

// With size 20.4 and px 20, advances totalling 100 give 102. Line breaks add nothing, and a size
// of zero or less gives 0.
float FontMeasurer::Width(std::string_view utf8, float size, bool bold) const {
  TtfFont& font = bold && bold_ != nullptr ? *bold_ : regular_;
  const int px = PixelSizeOf(size);
  float width = 0.0f;
  size_t i = 0;
  char32_t cp = 0;
  while (engine::NextCodePoint(utf8, i, cp)) {
    if (cp == U'\n' || cp == U'\r') continue;
    width += font.Advance(cp, px);
  }
  return width * Scale(size, px);
}

// Takes the regular face's metrics, for bold text too.
float FontMeasurer::LineHeight(float size) const {
  const int px = PixelSizeOf(size);
  return regular_.Line(px).lineSkip * Scale(size, px);
}

float FontMeasurer::Ascent(float size) const {
  const int px = PixelSizeOf(size);
  return regular_.Line(px).ascent * Scale(size, px);
}

}  // namespace ringfall::app
