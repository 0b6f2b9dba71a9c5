/*
 * Draws text runs as glyph quads and measures them with the same measurer the layout uses. DrawRun
 * fetches each glyph from the atlas and places it from a moving pen. Since fetching can refill the
 * atlas, it watches the generation and redraws the run when that changes.
 */
#include "app/text/text_renderer.h"

#include <algorithm>

#include "engine/ui/text_chars.h"

namespace ringfall::app {

std::unique_ptr<TextRenderer> TextRenderer::Create() {
  const std::optional<FontFile> file = FindUiFont();
  if (!file) return nullptr;
  std::unique_ptr<TtfFont> regular = TtfFont::Open(*file);
  if (!regular) return nullptr;
  std::unique_ptr<TtfFont> bold;
  // Bold is optional: without it bold_ stays null and font() falls back to the regular face.
  if (const std::optional<FontFile> boldFile = FindUiBoldFont()) bold = TtfFont::Open(*boldFile);
  return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(regular), std::move(bold)));
}

float TextRenderer::RunWidth(std::string_view utf8, float size, bool bold) { return measurer_.Width(utf8, size, bold); }

float TextRenderer::DrawRun(Batch2D& batch, std::string_view utf8, float x, float baseline, float size,
                            const engine::Color& color, bool bold, float width, const QuadTurn& turn) {
  TtfFont& face = font(bold);
  // Must agree with the face chosen above: bold text drawn with the regular face shares its atlas
  // entries.
  const int faceId = bold && bold_ ? 1 : 0;
  const int px = PixelSizeOf(size);
  // A natural width of 100 with a wanted 120 spreads advances by 1.2; a wanted 300 stops at 2.0.
  // Only the advances are spread, the glyphs keep their shape.
  const float natural = RunWidth(utf8, size, bold);
  // The layout may have measured at another size; keep its width, within reason.
  const float spread = width > 0.0f && natural > 0.0f ? std::clamp(width / natural, 0.5f, 2.0f) : 1.0f;
  const float scale = size > 0.0f ? size / static_cast<float>(px) : 1.0f;
  QuadTurn glyphTurn = turn;
  if (turn.rotation != 0.0f || turn.flipX) {
    // Turned about the pen, as the run's box is.
    glyphTurn.hasPivot = true;
    glyphTurn.pivotX = x;
    glyphTurn.pivotY = baseline;
  }
  // Both are taken before the first glyph is fetched, so a refill during the run can be noticed
  // and only this run's quads dropped.
  const size_t mark = batch.quadCount();
  const uint32_t generation = atlas_.generation();
  auto emit = [&] {
    float pen = 0.0f;
    size_t i = 0;
    char32_t cp = 0;
    while (engine::NextCodePoint(utf8, i, cp)) {
      if (cp == U'\n' || cp == U'\r') continue;
      // Copied, because a later Get may clear the map the reference points into.
      const AtlasGlyph g = atlas_.Get(face, cp, px, faceId);
      if (g.width > 0) {
        const Rect2D r{x + pen + g.left * scale, baseline + g.top * scale, g.width * scale, g.height * scale};
        batch.AddGlyph(r, atlasTexture_, UvRect{g.u0, g.v0, g.u1, g.v1}, color, glyphTurn);
      }
      pen += face.Advance(cp, px) * scale * spread;
    }
    return pen;
  };
  float drawn = emit();
  if (atlas_.generation() != generation) {
    // The atlas was refilled while drawing, so this run's first quads point
    // at old places: draw it again. Runs drawn before it are off for one frame.
    batch.Rewind(mark);
    drawn = emit();
  }
  return drawn;
}

// Lists them in order of first appearance. Byte order marks and zero width spaces are skipped
// along with the controls.
std::vector<char32_t> TextRenderer::MissingGlyphs(std::string_view utf8) {
  std::vector<char32_t> missing;
  size_t i = 0;
  char32_t cp = 0;
  while (engine::NextCodePoint(utf8, i, cp)) {
    if (cp < 0x20 || cp == 0xFEFF || cp == 0x200B) continue;
    if (!regular_->HasGlyph(cp) && std::find(missing.begin(), missing.end(), cp) == missing.end()) {
      missing.push_back(cp);
    }
  }
  return missing;
}

}  // namespace ringfall::app
