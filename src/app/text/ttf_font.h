#pragma once
// The interface font through SDL2_ttf: glyph metrics for layout (cached per
// pixel size) and glyph bitmaps for the atlas. One face, opened once per
// pixel size in use.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/text/font_locator.h"
#include "app/text/glyph_source.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // bitmap's left edge from the pen position
  int top = 0;   // bitmap's top edge from the baseline (negative: above)
  std::vector<uint8_t> alpha;  // width * height coverage values
};

class TtfFont final : public GlyphSource {
 public:
  // Nothing, with an error line, when the file cannot be opened.
  static std::unique_ptr<TtfFont> Open(const FontFile& file);
  ~TtfFont() override;
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  GlyphMetrics Glyph(char32_t codepoint, int pixelSize) override;
  LineMetrics Line(int pixelSize) override;
  bool HasGlyph(char32_t codepoint);
  // An empty bitmap for blank glyphs (space); nothing when rendering fails.
  std::optional<GlyphBitmap> Render(char32_t codepoint, int pixelSize);

  const FontFile& file() const { return file_; }

 private:
  explicit TtfFont(FontFile file) : file_(std::move(file)) {}
  TTF_Font* FontFor(int pixelSize);

  FontFile file_;
  std::unordered_map<int, TTF_Font*> sizes_;
  std::unordered_map<uint64_t, GlyphMetrics> metrics_;
  std::unordered_map<int, LineMetrics> lines_;
  bool ttfStarted_ = false;
};

}  // namespace app
