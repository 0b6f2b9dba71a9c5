#pragma once
// Rendered glyphs packed into one coverage bitmap (shelf packing), which the
// renderer uploads as a texture. A full atlas is cleared and refilled; the
// generation counter tells the uploader and the callers that UVs moved.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/text/ttf_font.h"

namespace ringfall::app {

struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0;  // 0: blank glyph, nothing to draw
  int height = 0;
  int left = 0;
  int top = 0;
};

struct DirtyRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);

  // The glyph, rendered and packed on first use; `face` tells the fonts
  // sharing the atlas apart (0 regular, 1 bold).
  const AtlasGlyph& Get(TtfFont& font, char32_t codepoint, int pixelSize, int face = 0);

  int size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint32_t generation() const { return generation_; }
  size_t glyphCount() const { return glyphs_.size(); }
  // Area written since the last TakeDirty (the uploader's job).
  DirtyRect TakeDirty();

 private:
  bool Pack(int w, int h, int& x, int& y);
  void Reset();

  int size_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  DirtyRect dirty_;
  uint32_t generation_ = 1;
};

}  // namespace ringfall::app
