#pragma once
// One face of the interface font through SDL2_ttf: advances and line
// metrics (cached per pixel size) for measuring, glyph bitmaps for the
// atlas. The face is opened once and set to the pixel size each call needs
// (a CJK face costs megabytes; one per size would grow with every size an
// animated label passes through). The advance cache is bounded.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/text/font_locator.h"

typedef struct _TTF_Font TTF_Font;

namespace ringfall::app {

inline constexpr int kMaxFontPixels = 512;
// Cached advances kept before the cache starts over.
inline constexpr size_t kMaxCachedAdvances = 1 << 16;

// Whole pixels per em for a (possibly fractional, possibly bad) size.
int PixelSizeOf(float size);

struct FontLineMetrics {
  float ascent = 0.0f;    // above the baseline
  float descent = 0.0f;   // below the baseline, positive
  float lineSkip = 0.0f;  // baseline to baseline
};

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                // bitmap's left edge from the pen position
  int top = 0;                 // bitmap's top edge from the baseline (negative: above)
  std::vector<uint8_t> alpha;  // width * height coverage values
};

class TtfFont {
 public:
  // Nothing, with an error line, when the file cannot be opened.
  static std::unique_ptr<TtfFont> Open(const FontFile& file);
  ~TtfFont();
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  // A missing glyph still takes the width of the font's placeholder box.
  float Advance(char32_t codepoint, int pixelSize);
  FontLineMetrics Line(int pixelSize);
  bool HasGlyph(char32_t codepoint);
  // An empty bitmap for blank glyphs (space); nothing when rendering fails.
  std::optional<GlyphBitmap> Render(char32_t codepoint, int pixelSize);

  const FontFile& file() const { return file_; }

 private:
  explicit TtfFont(FontFile file) : file_(std::move(file)) {}
  // The face at `pixelSize`; nothing when the face or the size cannot be had.
  TTF_Font* FontFor(int pixelSize);

  FontFile file_;
  TTF_Font* face_ = nullptr;
  int faceSize_ = 0;
  std::unordered_map<uint64_t, float> advances_;
  std::unordered_map<char32_t, bool> provided_;
  std::unordered_map<int, FontLineMetrics> lines_;
  bool ttfStarted_ = false;
};

}  // namespace ringfall::app
