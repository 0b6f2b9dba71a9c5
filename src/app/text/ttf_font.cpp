/*
 * Measures and rasterises single glyphs through one shared SDL_ttf face. FontFor opens the face on
 * first use and resizes it when a call needs another pixel size, so a font pointer it returned
 * changes size under its holder on a later call. Advance, Line and HasGlyph remember their answers
 * in maps, while Render draws afresh on each call and leaves keeping the bitmap to its caller. The
 * face and caches are changed without a lock.
 */
#include "app/text/ttf_font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace ringfall::app {
namespace {

// The size fills the upper 32 bits and the code point the lower: 'A' (0x41) at 16 px gives
// 0x1000000041.
uint64_t Key(char32_t cp, int size) { return (static_cast<uint64_t>(size) << 32) | cp; }

}  // namespace

int PixelSizeOf(float size) {
  // Written as a negation so that NaN, which fails every comparison, also ends up as 1.
  if (!(size > 0.0f)) return 1;
  // Infinity and huge values stop here, before lround, whose result is unspecified when it does
  // not fit a long.
  if (size >= static_cast<float>(kMaxFontPixels)) return kMaxFontPixels;
  // 15.5 rounds to 16, while 0.3 rounds to 0 and is lifted to 1.
  return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxFontPixels);
}

std::unique_ptr<TtfFont> TtfFont::Open(const FontFile& file) {
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    return nullptr;
  }
  std::unique_ptr<TtfFont> font(new TtfFont(file));
  // From here on the destructor balances TTF_Init, also on the early return below.
  font->ttfStarted_ = true;
  // Opening at 32 px proves the path and face index usable; other sizes later only resize this
  // face.
  if (font->FontFor(32) == nullptr) {
    engine::Log::Error("text: cannot open font " + file.path + " face " + std::to_string(file.faceIndex) + ": " +
                       TTF_GetError());
    return nullptr;
  }
  return font;
}

TtfFont::~TtfFont() {
  // The face has to close before TTF_Quit, which may shut down the library it belongs to.
  if (face_ != nullptr) TTF_CloseFont(face_);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TtfFont::FontFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxFontPixels);
  if (face_ == nullptr) {
    face_ = TTF_OpenFontIndex(file_.path.c_str(), pixelSize, file_.faceIndex);
    if (face_ == nullptr) return nullptr;
    TTF_SetFontHinting(face_, TTF_HINTING_LIGHT);
    faceSize_ = pixelSize;
  }
  // A faceSize_ of 0 never equals the clamped size, which is at least 1, so a failed resize is
  // retried.
  if (faceSize_ != pixelSize) {
    if (TTF_SetFontSize(face_, pixelSize) != 0) {
      engine::Log::Warning("text: cannot set the font to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
      faceSize_ = 0;  // unknown now: set again on the next call
      return nullptr;
    }
    faceSize_ = pixelSize;
  }
  return face_;
}

float TtfFont::Advance(char32_t codepoint, int pixelSize) {
  const uint64_t key = Key(codepoint, pixelSize);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  float advance = 0.0f;
  if (TTF_Font* font = FontFor(pixelSize)) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0) advance = static_cast<float>(adv);
  }
  // The whole map is dropped rather than single entries; it refills as glyphs are measured again.
  if (advances_.size() >= kMaxCachedAdvances) advances_.clear();
  advances_.emplace(key, advance);
  return advance;
}

FontLineMetrics TtfFont::Line(int pixelSize) {
  if (auto it = lines_.find(pixelSize); it != lines_.end()) return it->second;
  FontLineMetrics m;
  if (TTF_Font* font = FontFor(pixelSize)) {
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative number: -4 is stored as 4.
    m.descent = static_cast<float>(-TTF_FontDescent(font));
    m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  }
  lines_.emplace(pixelSize, m);
  return m;
}

bool TtfFont::HasGlyph(char32_t codepoint) {
  if (auto it = provided_.find(codepoint); it != provided_.end()) return it->second;
  // Coverage does not depend on the size: any size the face is at will do.
  TTF_Font* font = face_ != nullptr ? face_ : FontFor(32);
  const bool provided = font != nullptr && TTF_GlyphIsProvided32(font, codepoint) != 0;
  provided_.emplace(codepoint, provided);
  return provided;
}

std::optional<GlyphBitmap> TtfFont::Render(char32_t codepoint, int pixelSize) {
  TTF_Font* font = FontFor(pixelSize);
  if (font == nullptr) return std::nullopt;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return GlyphBitmap{};  // blank glyphs render nothing
  GlyphBitmap out;
  if (SDL_LockSurface(surface) == 0) {
    // The surface spans the whole line box; keep only the inked part.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    // Rows are found by pitch, which may exceed width times 4; memcpy reads the 32-bit pixel
    // without alignment or aliasing trouble.
    const auto alphaAt = [&](int x, int y) {
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
      uint32_t px = 0;
      std::memcpy(&px, row + static_cast<ptrdiff_t>(x) * 4, 4);
      return static_cast<uint8_t>((px & surface->format->Amask) >> surface->format->Ashift);
    };
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        if (alphaAt(x, y) != 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
    }
    // Without any ink x1 and y1 are still -1, and the bitmap stays empty.
    if (x1 >= x0 && y1 >= y0) {
      out.width = x1 - x0 + 1;
      out.height = y1 - y0 + 1;
      // A negative minx means the surface starts that far left of the pen: minx -2 with ink from
      // column 0 gives left -2, minx 3 with ink from column 3 gives 3.
      out.left = std::min(0, minx) + x0;
      // The baseline lies ascent rows down: with ascent 20 and first inked row 5, top is -15.
      out.top = y0 - TTF_FontAscent(font);
      out.alpha.resize(static_cast<size_t>(out.width) * out.height);
      for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
      }
    }
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace ringfall::app
