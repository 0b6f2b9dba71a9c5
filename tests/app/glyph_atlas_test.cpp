/*
 * Checks glyph rendering and caching against a real font from the machine, so the results depend
 * on that font being installed. The fixture opens a face for each test and skips the test when it
 * can't. Two tests push glyphs through an atlas with Get and look at its pixels, dirty area, count
 * and generation. The third leaves the atlas out and asks the face itself for bitmaps, advances
 * and line metrics while the size keeps changing.
 */
#include "app/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "app/text/text_renderer.h"
#include "engine/core/log_capture.h"

namespace ringfall::app {
namespace {

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto file = FindUiFont();
    if (file) font_ = TtfFont::Open(*file);
    if (!font_) GTEST_SKIP() << "the interface font (fonts-noto-cjk) is not installed";
  }
  std::unique_ptr<TtfFont> font_;
};

TEST_F(GlyphAtlasTest, PacksAGlyphOnceWithItsInkAndPlacement) {
  GlyphAtlas atlas(512);
  const AtlasGlyph a = atlas.Get(*font_, U'中', 32);
  EXPECT_GT(a.width, 20);
  EXPECT_GT(a.height, 20);
  EXPECT_LT(a.top, 0) << "the ink starts above the baseline";
  // Texture coordinates are fractions of the atlas side, so multiplying u0 or v0 by 512 gives the
  // glyph's first column or row, as the ink loop does below.
  EXPECT_FLOAT_EQ(a.u1 - a.u0, a.width / 512.0f);
  // Some coverage landed where the glyph is.
  int ink = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      ink += atlas.pixels()[static_cast<size_t>(a.v0 * 512 + y) * 512 + static_cast<size_t>(a.u0 * 512) + x] > 128;
    }
  }
  EXPECT_GT(ink, 50);
  const DirtyRect d = atlas.TakeDirty();
  EXPECT_FALSE(d.empty());
  // Taking the dirty area also clears it, so a second call with no new glyph in between finds
  // nothing.
  EXPECT_TRUE(atlas.TakeDirty().empty());
  atlas.Get(*font_, U'中', 32);
  EXPECT_EQ(atlas.glyphCount(), 1u);
  EXPECT_TRUE(atlas.TakeDirty().empty()) << "a cached glyph writes nothing";
  EXPECT_EQ(atlas.Get(*font_, U' ', 32).width, 0) << "a space has no bitmap";
}

TEST_F(GlyphAtlasTest, AFullAtlasStartsAfreshAndSaysSo) {
  GlyphAtlas atlas(64);  // room for a few large glyphs only
  engine::LogCapture log;
  const uint32_t first = atlas.generation();
  // Twelve neighbouring ideographs at size 30 can't all fit in 64 by 64, so some Get has to empty
  // the atlas and raise the generation.
  for (char32_t c = U'一'; c < U'一' + 12; ++c) atlas.Get(*font_, c, 30);
  EXPECT_GT(atlas.generation(), first);
  EXPECT_GE(log.Count(engine::LogType::Info, "glyph atlas full"), 1);
  EXPECT_LT(atlas.glyphCount(), 12u);
  // A glyph larger than the whole atlas is skipped, not a crash.
  EXPECT_EQ(atlas.Get(*font_, U'中', 200).width, 0);
}

// The face is opened once and moved between sizes: every answer must still be
// the one of the size asked, whatever size came before.
TEST_F(GlyphAtlasTest, OneFaceAnswersForEverySizeInAnyOrder) {
  const std::unique_ptr<TtfFont> fresh = TtfFont::Open(font_->file());
  ASSERT_TRUE(fresh);
  const float small = fresh->Advance(U'W', 20);
  const std::optional<GlyphBitmap> smallGlyph = fresh->Render(U'中', 20);
  ASSERT_TRUE(smallGlyph);
  for (int size : {20, 61, 20, 13, 200, 20}) {
    SCOPED_TRACE(size);
    const std::optional<GlyphBitmap> g = font_->Render(U'中', size);
    ASSERT_TRUE(g);
    const FontLineMetrics line = font_->Line(size);
    EXPECT_NEAR(line.ascent + line.descent, size * 1.45f, size * 0.3f + 2.0f);
    EXPECT_NEAR(g->width, size * 0.9f, size * 0.15f + 2.0f) << "a CJK glyph is about one em wide";
    // Advances should grow in proportion to size: at 61 the expected value is 3.05 times the one
    // at 20, give or take 5.88 for rounding and hinting.
    EXPECT_NEAR(font_->Advance(U'W', size), small * size / 20.0f, size * 0.08f + 1.0f);
    if (size == 20) {
      EXPECT_EQ(g->alpha, smallGlyph->alpha) << "the same bitmap as a face that never changed size";
      EXPECT_EQ(g->top, smallGlyph->top);
      EXPECT_EQ(g->left, smallGlyph->left);
    }
  }
  EXPECT_FLOAT_EQ(font_->Advance(U'W', 20), small);
  EXPECT_TRUE(font_->HasGlyph(U'中'));
}

}  // namespace
}  // namespace ringfall::app
