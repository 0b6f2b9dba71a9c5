/*
 * Checks how glyphs are packed into a square coverage atlas, using the installed interface font.
 * Get() rasterises a glyph on first use and afterwards answers from its cache, TakeDirty() hands
 * over the changed area once, and generation() moves on when a full atlas is emptied.
 */
#include "app/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "app/text/text_renderer.h"
#include "engine/core/log_capture.h"

namespace app {
namespace {

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto file = FindUiFont();
    if (file) font_ = TtfFont::Open(*file);
    // A missing font skips the tests instead of failing them, so the test bodies can use font_
    // without a null check.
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
  EXPECT_FLOAT_EQ(a.u1 - a.u0, a.width / 512.0f);
  // Some coverage landed where the glyph is.
  int ink = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      // Texture coordinates times 512 give the glyph's first column and row; the atlas stores one
      // coverage value per pixel.
      ink += atlas.pixels()[static_cast<size_t>(a.v0 * 512 + y) * 512 + static_cast<size_t>(a.u0 * 512) + x] > 128;
    }
  }
  EXPECT_GT(ink, 50);
  const DirtyRect d = atlas.TakeDirty();
  EXPECT_FALSE(d.empty());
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
  // At 30 pixels only about two by two full glyphs fit into 64 by 64, so twelve force a restart.
  for (char32_t c = U'一'; c < U'一' + 12; ++c) atlas.Get(*font_, c, 30);
  EXPECT_GT(atlas.generation(), first);
  EXPECT_GE(log.Count(engine::LogType::Info, "glyph atlas full"), 1);
  EXPECT_LT(atlas.glyphCount(), 12u);
  // A glyph larger than the whole atlas is skipped, not a crash.
  EXPECT_EQ(atlas.Get(*font_, U'中', 200).width, 0);
}

}  // namespace
}  // namespace app
