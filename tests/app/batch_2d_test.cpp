/*
 * Checks how Batch2D turns rectangles, images and glyphs into vertices, indices and draw ranges,
 * by reading the stored data instead of drawing it. A quad takes four vertices and six indices, so
 * the second quad starts at vertex 4 and a range of 12 indices holds two quads. Consecutive quads
 * share a range while texture and clip stay the same. Batches are local to their tests, so no
 * state carries over.
 */
#include "app/render/batch_2d.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ringfall::app {
namespace {

using engine::Color;

TEST(Batch2D, QuadsOfOneTextureInARowShareOneDrawRange) {
  Batch2D b;
  b.AddRect({0, 0, 10, 10}, Color::white());
  b.AddRoundedRect({0, 0, 10, 10}, 3, Color::white());
  b.AddImage({0, 0, 10, 10}, 7, UvRect{}, Color::white());
  b.AddGlyph({0, 0, 4, 4}, 7, UvRect{}, Color::white());
  // The white texture returns after texture 7, yet this quad gets a third range: joining it to the
  // first would draw it before the image and glyph it was added after.
  b.AddRect({0, 0, 10, 10}, Color::white());
  ASSERT_EQ(b.ranges().size(), 3u);
  EXPECT_EQ(b.ranges()[0].texture, kWhiteTexture);
  EXPECT_EQ(b.ranges()[0].indexCount, 12u);
  EXPECT_EQ(b.ranges()[1].texture, 7u);
  EXPECT_EQ(b.ranges()[1].firstIndex, 12u);
  EXPECT_EQ(b.ranges()[2].firstIndex, 24u);
  EXPECT_EQ(b.quadCount(), 5u);
}

TEST(Batch2D, NothingForEmptyOrInvisibleQuads) {
  Batch2D b;
  b.AddRect({0, 0, 0, 10}, Color::white());
  b.AddRect({0, 0, 10, -1}, Color::white());
  b.AddRect({0, 0, 10, 10}, Color(1, 1, 1, 0));
  // A fill of nothing counts as invisible, and the negative share on the next call ends the same
  // way instead of giving a quad of negative width.
  b.AddImage({0, 0, 10, 10}, 3, UvRect{}, Color::white(), ImageFill{FillMethod::Radial360, 0.0f});
  b.AddImage({0, 0, 10, 10}, 3, UvRect{}, Color::white(), ImageFill{FillMethod::Horizontal, -2.0f});
  EXPECT_EQ(b.quadCount(), 0u);
  EXPECT_TRUE(b.ranges().empty());
}

TEST(Batch2D, LinearFillsShrinkTheQuadAndItsTextureTogether) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect2D rect;  // expected quad
    UvRect uv;    // expected texture window
  };
  const Rect2D r{10, 20, 100, 40};
  const UvRect uv{0.2f, 0.0f, 0.6f, 1.0f};
  // With a share of 0.25 the 100-wide box keeps 25. Filling from the right moves x to 10 + 75 = 85
  // and u0 to 0.6 - 0.25 * 0.4 = 0.5, so the picture is cut off, not squeezed. For the vertical
  // cases v grows downwards, hence 0.75 to 1 for the bottom quarter.
  for (const Case& c : {Case{FillMethod::Horizontal, FillOrigin::Left, {10, 20, 25, 40}, {0.2f, 0, 0.3f, 1}},
                        Case{FillMethod::Horizontal, FillOrigin::Right, {85, 20, 25, 40}, {0.5f, 0, 0.6f, 1}},
                        Case{FillMethod::Vertical, FillOrigin::Bottom, {10, 50, 100, 10}, {0.2f, 0.75f, 0.6f, 1}},
                        Case{FillMethod::Vertical, FillOrigin::Top, {10, 20, 100, 10}, {0.2f, 0, 0.6f, 0.25f}}}) {
    Batch2D b;
    b.AddImage(r, 1, uv, Color::white(), ImageFill{c.method, 0.25f, c.origin});
    ASSERT_EQ(b.quadCount(), 1u);
    // Vertices 0 and 2 are opposite corners, top-left and bottom-right, which is enough to pin
    // down an unturned quad.
    const Vertex2D& tl = b.vertices()[0];
    const Vertex2D& br = b.vertices()[2];
    EXPECT_FLOAT_EQ(tl.x, c.rect.x);
    EXPECT_FLOAT_EQ(tl.y, c.rect.y);
    EXPECT_FLOAT_EQ(br.x, c.rect.x + c.rect.w);
    EXPECT_FLOAT_EQ(br.y, c.rect.y + c.rect.h);
    EXPECT_NEAR(tl.u, c.uv.u0, 1e-6);
    EXPECT_NEAR(tl.v, c.uv.v0, 1e-6);
    EXPECT_NEAR(br.u, c.uv.u1, 1e-6);
    EXPECT_NEAR(br.v, c.uv.v1, 1e-6);
  }
}

TEST(Batch2D, RadialFillCarriesItsShareAndAFullOneIsPlain) {
  Batch2D b;
  b.AddImage({0, 0, 10, 10}, 1, UvRect{}, Color::white(), ImageFill{FillMethod::Radial360, 0.4f, FillOrigin::Top});
  b.AddImage({0, 0, 10, 10}, 1, UvRect{}, Color::white(), ImageFill{FillMethod::Radial360, 1.0f});
  ASSERT_EQ(b.quadCount(), 2u);
  EXPECT_EQ(b.vertices()[0].shape, static_cast<float>(QuadShape::Radial));
  EXPECT_FLOAT_EQ(b.vertices()[0].p0, 0.4f);
  EXPECT_FLOAT_EQ(b.vertices()[0].p2, -1.0f);  // clockwise
  // A share of 1 hides nothing, so the second image drops the radial shape although the method
  // asked for it.
  EXPECT_EQ(b.vertices()[4].shape, static_cast<float>(QuadShape::Plain));
}

TEST(Batch2D, RoundedRadiusIsLimitedToHalfTheShortSide) {
  Batch2D b;
  b.AddRoundedRect({0, 0, 40, 10}, 30, Color::white());
  // The short side is 10, so the requested radius 30 becomes 5; p0 and p1 hold half the width and
  // half the height.
  EXPECT_FLOAT_EQ(b.vertices()[0].p2, 5.0f);
  EXPECT_FLOAT_EQ(b.vertices()[0].p0, 20.0f);
  EXPECT_FLOAT_EQ(b.vertices()[0].p1, 5.0f);
}

TEST(Batch2D, RewindDropsLaterQuadsAndTheirRanges) {
  Batch2D b;
  b.AddRect({0, 0, 1, 1}, Color::white());
  b.AddGlyph({0, 0, 1, 1}, 5, UvRect{}, Color::white());
  b.AddGlyph({0, 0, 1, 1}, 5, UvRect{}, Color::white());
  // The argument is the number of quads to keep. The cut falls inside the glyph range, which
  // shrinks from 12 indices to 6; the next rewind empties that range, and it has to vanish rather
  // than stay with no indices.
  b.Rewind(2);
  EXPECT_EQ(b.quadCount(), 2u);
  ASSERT_EQ(b.ranges().size(), 2u);
  EXPECT_EQ(b.ranges()[1].indexCount, 6u);
  b.Rewind(1);
  ASSERT_EQ(b.ranges().size(), 1u);
  EXPECT_EQ(b.indices().size(), 6u);
  b.Rewind(5);  // past the end: nothing changes
  EXPECT_EQ(b.quadCount(), 1u);
}

TEST(Batch2D, TurnsCounterClockwiseOnScreenAboutTheCentre) {
  Batch2D b;
  QuadTurn quarter;
  quarter.rotation = 90;
  b.AddRect({0, 0, 20, 10}, Color::white(), quarter);
  // The top-left corner (-10, -5 from the centre at (10, 5)) turns to (-5, +5): lower left.
  const Vertex2D& tl = b.vertices()[0];
  // A quarter turn swaps the half sizes 10 and 5: the corner ends 5 left of and 10 below the
  // centre (10, 5), at (5, 15).
  EXPECT_NEAR(tl.x, 5.0f, 1e-4);
  EXPECT_NEAR(tl.y, 15.0f, 1e-4);
  QuadTurn mirror;
  mirror.flipX = true;
  b.AddRect({0, 0, 20, 10}, Color::white(), mirror);
  EXPECT_NEAR(b.vertices()[4].x, 20.0f, 1e-4) << "the left edge goes right";
  EXPECT_NEAR(b.vertices()[4].u, 0.0f, 1e-6) << "with its texture";
}

TEST(Batch2D, AFilledPartTurnsAboutTheWholeBox) {
  Batch2D b;
  QuadTurn half;
  half.rotation = 180;
  // The left half of a 20-wide bar, turned half round about the bar's centre, lies on the right.
  b.AddImage({0, 0, 20, 10}, 1, UvRect{}, Color::white(), ImageFill{FillMethod::Horizontal, 0.5f}, half);
  float minX = 1e9f;
  for (const Vertex2D& v : b.vertices()) minX = std::min(minX, v.x);
  // Turning the filled part about its own centre would leave it at 0 to 10 and give a minimum of
  // 0.
  EXPECT_NEAR(minX, 10.0f, 1e-4);
}

TEST(Batch2D, ClipsSplitRangesAndAreRemembered) {
  Batch2D b;
  b.AddRect({0, 0, 1, 1}, Color::white());
  const int clip = b.AddClip({5, 5, 10, 10});
  // The texture is white throughout, so only the clip change can start a new range here.
  b.SetClip(clip);
  b.AddRect({0, 0, 1, 1}, Color::white());
  b.AddRect({0, 0, 1, 1}, Color::white());
  b.SetClip(-1);
  b.AddRect({0, 0, 1, 1}, Color::white());
  b.SetClip(7);  // no such clip: none
  b.AddRect({0, 0, 1, 1}, Color::white());
  ASSERT_EQ(b.ranges().size(), 3u);
  EXPECT_EQ(b.ranges()[0].clip, -1);
  EXPECT_EQ(b.ranges()[1].clip, clip);
  EXPECT_EQ(b.ranges()[1].indexCount, 12u);
  EXPECT_EQ(b.ranges()[2].clip, -1);
  // The quads added under -1 and under the unknown index 7 share this range, which shows that both
  // mean no clip.
  EXPECT_EQ(b.ranges()[2].indexCount, 12u);
  ASSERT_EQ(b.clips().size(), 1u);
  EXPECT_FLOAT_EQ(b.clips()[0].w, 10.0f);
}

}  // namespace
}  // namespace ringfall::app
