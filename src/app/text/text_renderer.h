#pragma once
// Text onto the interface batch: the regular and bold faces, their shared
// glyph atlas and the measurer the engine lays labels out with. A run (one
// line's worth in one style, as the engine's draw list gives it) becomes
// glyph quads spread to the width the layout measured.

#include <memory>
#include <string_view>
#include <vector>

#include "app/render/batch_2d.h"
#include "app/text/font_measurer.h"
#include "app/text/glyph_atlas.h"
#include "app/text/ttf_font.h"

namespace ringfall::app {

class TextRenderer {
 public:
  // Nothing, with an error line, when no suitable font is installed.
  static std::unique_ptr<TextRenderer> Create();

  void SetAtlasTexture(TextureId id) { atlasTexture_ = id; }
  GlyphAtlas& atlas() { return atlas_; }
  TtfFont& font(bool bold = false) { return bold && bold_ ? *bold_ : *regular_; }
  bool hasBold() const { return bold_ != nullptr; }
  const FontMeasurer& measurer() const { return measurer_; }

  // Pen at (x, baseline) in batch pixels, glyphs at `size` pixels per em;
  // `width` > 0 spreads the advances to that width. Returns the width drawn.
  float DrawRun(Batch2D& batch, std::string_view utf8, float x, float baseline, float size, const engine::Color& color,
                bool bold, float width = 0.0f, const QuadTurn& turn = {});
  // Width of the run at `size` pixels per em, as DrawRun lays it.
  float RunWidth(std::string_view utf8, float size, bool bold);
  // The code points of `utf8` the regular face lacks, once each (controls skipped).
  std::vector<char32_t> MissingGlyphs(std::string_view utf8);

 private:
  TextRenderer(std::unique_ptr<TtfFont> regular, std::unique_ptr<TtfFont> bold)
      : regular_(std::move(regular)), bold_(std::move(bold)), measurer_(*regular_, bold_.get()) {}

  std::unique_ptr<TtfFont> regular_;
  std::unique_ptr<TtfFont> bold_;
  FontMeasurer measurer_;
  GlyphAtlas atlas_;
  TextureId atlasTexture_ = kWhiteTexture;
};

}  // namespace ringfall::app
