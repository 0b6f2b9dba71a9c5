#pragma once
// Labels onto the interface batch: mark-up parsed, laid out in a box and
// drawn as glyph quads from the atlas. The atlas texture id comes from the
// renderer, which uploads the atlas before each frame is drawn.

#include <memory>
#include <optional>
#include <string_view>

#include "app/render/batch_2d.h"
#include "app/text/glyph_atlas.h"
#include "app/text/text_layout.h"
#include "app/text/ttf_font.h"

namespace app {

struct LabelOptions {
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  float scale = 1.0f;  // reference sizes to pixels
  std::optional<engine::Color> shadow;  // drawn first, offset below right
  float shadowOffset = 2.0f;
};

class TextRenderer {
 public:
  // Nothing, with an error line, when no suitable font is installed.
  static std::unique_ptr<TextRenderer> Create();

  void SetAtlasTexture(TextureId id) { atlasTexture_ = id; }
  TtfFont& font() { return *font_; }
  GlyphAtlas& atlas() { return atlas_; }

  TextLayout Layout(std::string_view utf8, float boxWidth, float boxHeight, const TextStyle& base,
                    const LabelOptions& options);
  TextLayout Draw(Batch2D& batch, std::string_view utf8, const Rect2D& box, const TextStyle& base,
                  const LabelOptions& options = {});

 private:
  explicit TextRenderer(std::unique_ptr<TtfFont> font) : font_(std::move(font)) {}
  void EmitGlyphs(Batch2D& batch, const TextLayout& layout, float x, float y, const engine::Color* overrideColor);

  std::unique_ptr<TtfFont> font_;
  GlyphAtlas atlas_;
  TextureId atlasTexture_ = kWhiteTexture;
};

}  // namespace app
