#pragma once
// What text layout needs to know about a font: per-glyph advance and
// whether the font has the glyph, and the line metrics of a pixel size.

namespace app {

struct GlyphMetrics {
  float advance = 0.0f;
  bool provided = false;
};

struct LineMetrics {
  float ascent = 0.0f;   // above the baseline
  float descent = 0.0f;  // below the baseline, positive
  float lineSkip = 0.0f; // baseline to baseline
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual GlyphMetrics Glyph(char32_t codepoint, int pixelSize) = 0;
  virtual LineMetrics Line(int pixelSize) = 0;
};

}  // namespace app
