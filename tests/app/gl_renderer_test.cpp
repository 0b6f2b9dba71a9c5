#include <gtest/gtest.h>

#include "app/render/mesh_factory.h"
#include "gl_context_fixture.h"

namespace app::test {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Unlit items show their colour exactly, so pixels can be compared.
DrawItem3D Unlit(const MeshData& mesh, Color color, const Mat4& model) {
  DrawItem3D item;
  item.mesh = &mesh;
  item.material.color = color;
  item.material.unlit = true;
  item.model = model;
  return item;
}

FrameDesc PlainFrame() {
  FrameDesc f;
  f.camera.position = {0, 0, -10};
  f.camera.fieldOfView = 60;
  f.background.top = f.background.bottom = Color(0, 0, 0, 1);
  f.background.fogStart = 1000;
  f.background.fogEnd = 2000;
  return f;
}

using GlRendererTest = GlTest;

TEST_F(GlRendererTest, NearerOpaqueItemWinsWhateverTheOrder) {
  const MeshData quad = MakeQuad();
  const Color red(1, 0, 0), blue(0, 0, 1);
  for (bool redFirst : {true, false}) {
    FrameDesc f = PlainFrame();
    const DrawItem3D nearRed = Unlit(quad, red, Mat4::TRS({0, 0, 0}, Quaternion::identity(), {4, 4, 1}));
    const DrawItem3D farBlue = Unlit(quad, blue, Mat4::TRS({0, 0, 5}, Quaternion::identity(), {40, 40, 1}));
    f.items = redFirst ? std::vector<DrawItem3D>{nearRed, farBlue} : std::vector<DrawItem3D>{farBlue, nearRed};
    for (int samples : {1, 4}) {
      Draw(f, 64, 64, samples);
      EXPECT_TRUE(Near(Pixel(32, 32), red)) << "red drawn " << (redFirst ? "first" : "last") << ", samples " << samples;
      EXPECT_TRUE(Near(Pixel(32, 6), blue)) << "the far quad shows round the near one";
    }
  }
}

TEST_F(GlRendererTest, CylinderBehindRingFrontIsHidden) {
  // A looking-down camera as the game has: the front of a ring hides the pole behind it.
  RingSectorShape shape;
  shape.innerRadius = 1.2f;
  shape.outerRadius = 4.0f;
  shape.spanDegrees = 360.0f;
  const MeshData ring = MakeRingSector(shape);  // made first, so drawn first
  const MeshData pole = MakeCylinder(1.0f, 1.0f, 24);
  FrameDesc f = PlainFrame();
  f.camera.position = {0, 6, -14};
  f.camera.rotation = Quaternion::Euler(26, 0, 0);
  f.items.push_back(Unlit(ring, Color(1, 1, 0), Mat4::Identity()));
  f.items.push_back(Unlit(pole, Color(1, 1, 1), Mat4::TRS({0, 0, 0}, Quaternion::identity(), {1, 40, 1})));
  Draw(f);
  // Straight below the screen centre the ring's front top lies over the pole.
  int yellowRows = 0;
  for (int y = 0; y < 64; ++y) {
    if (Near(Pixel(32, y), Color(1, 1, 0))) ++yellowRows;
  }
  EXPECT_GT(yellowRows, 4);
}

TEST_F(GlRendererTest, CameraLookingDownSeesNearThingsLower) {
  const MeshData ball = MakeSphere(2.0f, 16, 12);
  FrameDesc f = PlainFrame();
  f.camera.position = {0, 10, -20};
  f.camera.rotation = Quaternion::Euler(26, 0, 0);  // positive pitch looks down
  f.items.push_back(Unlit(ball, Color(1, 0, 0), Mat4::Translation({0, 0, -5})));
  f.items.push_back(Unlit(ball, Color(0, 0, 1), Mat4::Translation({0, 0, 5})));
  Draw(f);
  int redTop = 64, blueTop = 64;
  for (int y = 63; y >= 0; --y) {
    if (Near(Pixel(32, y), Color(1, 0, 0))) redTop = y;
    if (Near(Pixel(32, y), Color(0, 0, 1))) blueTop = y;
  }
  EXPECT_TRUE(Near(Pixel(32, 40), Color(1, 0, 0))) << "the near ball sits below the centre";
  EXPECT_TRUE(Near(Pixel(32, 27), Color(0, 0, 1))) << "the far ball above it";
  EXPECT_LT(blueTop, redTop);
}

TEST_F(GlRendererTest, TurnByPositiveYawBringsPlusXInView) {
  // Euler(0, 90, 0) turns +z to +x, as the scene's rotations do.
  const MeshData ball = MakeSphere(1.0f, 16, 12);
  FrameDesc f = PlainFrame();
  f.camera.position = {0, 0, 0};
  f.camera.rotation = Quaternion::Euler(0, 90, 0);
  f.items.push_back(Unlit(ball, Color(0, 1, 0), Mat4::Translation({10, 0, 0})));
  f.items.push_back(Unlit(ball, Color(1, 0, 0), Mat4::Translation({0, 0, 10})));
  Draw(f);
  EXPECT_TRUE(Near(Pixel(32, 32), Color(0, 1, 0)));
  // Looking along +z, +x is on the right of the screen.
  f.camera.rotation = Quaternion::identity();
  f.items = {Unlit(ball, Color(0, 1, 0), Mat4::Translation({3, 0, 10}))};
  Draw(f);
  EXPECT_TRUE(Near(Pixel(32 + 14, 32), Color(0, 1, 0)));
  EXPECT_TRUE(Near(Pixel(32 - 14, 32), Color(0, 0, 0), 12));
}

}  // namespace
}  // namespace app::test
