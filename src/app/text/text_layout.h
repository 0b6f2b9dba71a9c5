#pragma once
// Lays styled runs out into lines: wrapping at a width, horizontal and
// vertical alignment in a box, line spacing. Positions are pen positions
// on the baseline in pixels, origin at the box's top left, y down; the
// glyph bitmaps are placed from them by whoever draws.

#include <vector>

#include "app/text/glyph_source.h"
#include "app/text/rich_text.h"

namespace app {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct LayoutOptions {
  float maxWidth = 0.0f;   // 0 or less: no wrapping
  float boxHeight = 0.0f;  // for vertical alignment; 0: top aligned to the text
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1.0f;
  float sizeScale = 1.0f;  // every size, the mark-up's too, is multiplied by it
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  int pixelSize = 0;
  float x = 0.0f;  // pen position
  float y = 0.0f;  // baseline
  engine::Color color;
};

struct LaidOutLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  float width = 0.0f;
  float baseline = 0.0f;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or breaks)
  std::vector<LaidOutLine> lines;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // sum of line heights
  int missingGlyphs = 0;
  std::vector<char32_t> missing;  // the code points the font lacks, once each
};

int PixelSizeOf(float size);

TextLayout LayoutText(const std::vector<StyledRun>& runs, const LayoutOptions& options, GlyphSource& font);

}  // namespace app
