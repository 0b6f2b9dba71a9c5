#include "app/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "app/text/line_breaking.h"

namespace app {
namespace {

struct Item {
  char32_t cp;
  int size;
  engine::Color color;
  float advance;
  LineMetrics line;
};

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\u2028'; }
bool IsInvisible(char32_t c) { return IsWrapSpace(c) || IsLineBreak(c) || c == U'\r' || c == U'\u200B'; }

// Index ranges [begin, end) of the lines; `end` excludes the break itself.
struct LineRange {
  size_t begin;
  size_t end;
};

float WidthOf(const std::vector<Item>& items, size_t begin, size_t end) {
  // Trailing spaces hang past the edge and do not count.
  while (end > begin && IsWrapSpace(items[end - 1].cp)) --end;
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i) w += items[i].advance;
  return w;
}

// Scans each line from its start; on overflow it cuts at the last wrap
// opportunity (else before the glyph that overflowed) and measures the
// next line afresh from the cut, so no line of two or more glyphs is
// wider than the box.
std::vector<LineRange> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<LineRange> lines;
  const size_t n = items.size();
  size_t begin = 0;
  while (true) {
    float width = 0.0f;
    size_t lastBreak = 0;  // 0: no wrap opportunity on this line yet
    size_t i = begin;
    bool wrapped = false;
    for (; i < n && !IsLineBreak(items[i].cp); ++i) {
      const char32_t c = items[i].cp;
      if (i > begin && CanBreakBetween(items[i - 1].cp, c)) lastBreak = i;
      // Spaces may hang past the edge; anything else that does not fit wraps.
      if (maxWidth > 0.0f && i > begin && !IsWrapSpace(c) && width + items[i].advance > maxWidth) {
        const size_t cut = lastBreak > begin ? lastBreak : i;
        lines.push_back({begin, cut});
        begin = cut;
        while (begin < n && IsWrapSpace(items[begin].cp)) ++begin;
        wrapped = true;
        break;
      }
      width += items[i].advance;
    }
    if (wrapped) {
      if (begin < n) continue;
      break;
    }
    lines.push_back({begin, i});
    if (i >= n) break;
    begin = i + 1;  // past the line break
  }
  return lines;
}

}  // namespace

int PixelSizeOf(float size) {
  if (!(size > 0.0f)) return 1;
  return std::clamp(static_cast<int>(std::lround(size)), 1, static_cast<int>(kMaxRichTextSize));
}

TextLayout LayoutText(const std::vector<StyledRun>& runs, const LayoutOptions& options, GlyphSource& font) {
  TextLayout out;
  std::vector<Item> items;
  size_t total = 0;
  for (const StyledRun& run : runs) total += run.text.size();
  items.reserve(total);

  int cachedSize = -1;
  LineMetrics cachedLine;
  const float scale = std::isfinite(options.sizeScale) && options.sizeScale > 0.0f ? options.sizeScale : 1.0f;
  const int baseSize = runs.empty() ? 32 : PixelSizeOf(runs.front().style.size * scale);
  for (const StyledRun& run : runs) {
    const int size = PixelSizeOf(run.style.size * scale);
    if (size != cachedSize) {
      cachedSize = size;
      cachedLine = font.Line(size);
    }
    for (char32_t cp : run.text) {
      float advance = 0.0f;
      if (!IsLineBreak(cp) && cp != U'\r' && cp != U'\u200B') {
        const GlyphMetrics g = font.Glyph(cp, size);
        advance = g.advance;
        if (!g.provided && !IsInvisible(cp)) {
          ++out.missingGlyphs;
          if (std::find(out.missing.begin(), out.missing.end(), cp) == out.missing.end()) out.missing.push_back(cp);
        }
      }
      items.push_back(Item{cp, size, run.style.color, advance, cachedLine});
    }
  }

  const std::vector<LineRange> ranges = BreakLines(items, options.maxWidth);
  const LineMetrics baseLine = font.Line(baseSize);
  float top = 0.0f;
  out.lines.reserve(ranges.size());
  out.glyphs.reserve(items.size());
  for (const LineRange& r : ranges) {
    LineMetrics m{};
    if (r.end > r.begin) {
      for (size_t i = r.begin; i < r.end; ++i) {
        m.ascent = std::max(m.ascent, items[i].line.ascent);
        m.lineSkip = std::max(m.lineSkip, items[i].line.lineSkip);
      }
    } else {
      // An empty line keeps the height of the break that made it.
      m = r.begin < items.size() ? items[r.begin].line : (r.begin > 0 ? items[r.begin - 1].line : baseLine);
    }
    LaidOutLine line;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.width = WidthOf(items, r.begin, r.end);
    line.baseline = top + m.ascent;
    float pen = 0.0f;
    for (size_t i = r.begin; i < r.end; ++i) {
      const Item& it = items[i];
      if (!IsInvisible(it.cp)) out.glyphs.push_back(PlacedGlyph{it.cp, it.size, pen, line.baseline, it.color});
      pen += it.advance;
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
    out.width = std::max(out.width, line.width);
    top += m.lineSkip * options.lineSpacing;
  }
  out.height = top;

  const float boxWidth = options.maxWidth > 0.0f ? options.maxWidth : out.width;
  const float hFactor = options.hAlign == HAlign::Left ? 0.0f : (options.hAlign == HAlign::Center ? 0.5f : 1.0f);
  const float vFactor = options.vAlign == VAlign::Top ? 0.0f : (options.vAlign == VAlign::Middle ? 0.5f : 1.0f);
  const float dy = options.boxHeight > 0.0f ? (options.boxHeight - out.height) * vFactor : 0.0f;
  for (LaidOutLine& line : out.lines) {
    const float dx = (boxWidth - line.width) * hFactor;
    line.baseline += dy;
    for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      out.glyphs[i].x += dx;
      out.glyphs[i].y += dy;
    }
  }
  return out;
}

}  // namespace app
