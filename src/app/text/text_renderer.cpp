#include "app/text/text_renderer.h"

#include "app/text/utf8.h"

namespace app {

std::unique_ptr<TextRenderer> TextRenderer::Create() {
  const std::optional<FontFile> file = FindUiFont();
  if (!file) return nullptr;
  std::unique_ptr<TtfFont> font = TtfFont::Open(*file);
  if (!font) return nullptr;
  return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(font)));
}

TextLayout TextRenderer::Layout(std::string_view utf8, float boxWidth, float boxHeight, const TextStyle& base,
                                const LabelOptions& options) {
  std::vector<StyledRun> runs;
  if (options.richText) {
    runs = ParseRichText(utf8, base);
  } else {
    runs.push_back(StyledRun{DecodeUtf8(utf8), base});
  }
  LayoutOptions lo;
  lo.maxWidth = options.wrap ? boxWidth : 0.0f;
  lo.boxHeight = boxHeight;
  lo.hAlign = options.hAlign;
  lo.vAlign = options.vAlign;
  lo.lineSpacing = options.lineSpacing;
  lo.sizeScale = options.scale;
  TextLayout layout = LayoutText(runs, lo, *font_);
  if (!options.wrap && boxWidth > 0.0f && options.hAlign != HAlign::Left) {
    // Unwrapped text still aligns in its box.
    const float factor = options.hAlign == HAlign::Center ? 0.5f : 1.0f;
    for (const LaidOutLine& line : layout.lines) {
      const float dx = (boxWidth - layout.width) * factor;
      for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) layout.glyphs[i].x += dx;
    }
  }
  return layout;
}

void TextRenderer::EmitGlyphs(Batch2D& batch, const TextLayout& layout, float x, float y,
                              const engine::Color* overrideColor) {
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph a = atlas_.Get(*font_, g.codepoint, g.pixelSize);
    if (a.width == 0) continue;
    engine::Color c = g.color;
    if (overrideColor != nullptr) c = engine::Color(overrideColor->r, overrideColor->g, overrideColor->b, overrideColor->a * g.color.a);
    const Rect2D r{x + g.x + a.left, y + g.y + a.top, static_cast<float>(a.width), static_cast<float>(a.height)};
    batch.AddGlyph(r, atlasTexture_, UvRect{a.u0, a.v0, a.u1, a.v1}, c);
  }
}

TextLayout TextRenderer::Draw(Batch2D& batch, std::string_view utf8, const Rect2D& box, const TextStyle& base,
                              const LabelOptions& options) {
  TextLayout layout = Layout(utf8, box.w, box.h, base, options);
  const size_t mark = batch.quadCount();
  const auto emit = [&] {
    if (options.shadow) {
      EmitGlyphs(batch, layout, box.x + options.shadowOffset * 0.5f, box.y + options.shadowOffset, &*options.shadow);
    }
    EmitGlyphs(batch, layout, box.x, box.y, nullptr);
  };
  const uint32_t generation = atlas_.generation();
  emit();
  if (atlas_.generation() != generation) {
    // The atlas was refilled while drawing, so this label's first quads point
    // at old places: draw it again. Labels drawn before it are off for one frame.
    batch.Rewind(mark);
    emit();
  }
  return layout;
}

}  // namespace app
