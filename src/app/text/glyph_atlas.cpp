/*
 * Renders each glyph once per size and face, packs it into a shared bitmap and remembers its
 * place. Get looks in the map first, then renders, packs and widens the dirty area that TakeDirty
 * hands over. When the bitmap is full everything is dropped and the generation goes up, so earlier
 * UVs and references from Get are no longer valid.
 */
#include "app/text/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ringfall::app {
namespace {

constexpr int kPadding = 1;

// Face from bit 48, size from bit 32, code point below: face 1, size 32, 'A' gives
// 0x0001002000000041.
uint64_t Key(char32_t cp, int size, int face) {
  return (static_cast<uint64_t>(face & 0xFF) << 48) | (static_cast<uint64_t>(size & 0xFFFF) << 32) | cp;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(std::clamp(size, 64, 8192)), pixels_(static_cast<size_t>(size_) * size_, 0) {}

void GlyphAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  // The whole bitmap is dirty, because the cleared pixels must be uploaded too.
  dirty_ = DirtyRect{0, 0, size_, size_};
  ++generation_;
}

bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  const int pw = w + kPadding, ph = h + kPadding;
  if (pw > size_ || ph > size_) return false;
  // In a 2048 atlas a 20 pixel wide glyph needs 21, so at shelfX_ 2040 it opens a new shelf below
  // the tallest glyph of the current one.
  if (shelfX_ + pw > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + ph > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += pw;
  shelfHeight_ = std::max(shelfHeight_, ph);
  return true;
}

const AtlasGlyph& GlyphAtlas::Get(TtfFont& font, char32_t codepoint, int pixelSize, int face) {
  const uint64_t key = Key(codepoint, pixelSize, face);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  AtlasGlyph g;
  const std::optional<GlyphBitmap> bitmap = font.Render(codepoint, pixelSize);
  if (bitmap && bitmap->width > 0) {
    int x = 0, y = 0;
    if (!Pack(bitmap->width, bitmap->height, x, y)) {
      engine::Log::Info("text: glyph atlas full, starting it afresh");
      Reset();
      // A glyph too big even for an empty atlas is stored as blank.
      if (!Pack(bitmap->width, bitmap->height, x, y)) return glyphs_.emplace(key, g).first->second;
    }
    for (int row = 0; row < bitmap->height; ++row) {
      std::copy_n(bitmap->alpha.begin() + static_cast<ptrdiff_t>(row) * bitmap->width, bitmap->width,
                  pixels_.begin() + static_cast<ptrdiff_t>(y + row) * size_ + x);
    }
    const float inv = 1.0f / static_cast<float>(size_);
    g.u0 = x * inv;
    g.v0 = y * inv;
    g.u1 = (x + bitmap->width) * inv;
    g.v1 = (y + bitmap->height) * inv;
    g.width = bitmap->width;
    g.height = bitmap->height;
    g.left = bitmap->left;
    g.top = bitmap->top;
    // An empty rectangle sits at the origin, so merging with it would stretch the area to the
    // corner.
    if (dirty_.empty()) {
      dirty_ = DirtyRect{x, y, x + g.width, y + g.height};
    } else {
      dirty_.x0 = std::min(dirty_.x0, x), dirty_.y0 = std::min(dirty_.y0, y);
      dirty_.x1 = std::max(dirty_.x1, x + g.width), dirty_.y1 = std::max(dirty_.y1, y + g.height);
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

DirtyRect GlyphAtlas::TakeDirty() {
  const DirtyRect d = dirty_;
  dirty_ = DirtyRect{};
  return d;
}

}  // namespace ringfall::app
