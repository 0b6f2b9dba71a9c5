/*
 * Draws small scenes through the real GL renderer and checks single pixels or the counters in its
 * stats. The scenes start from PlainFrame, a black view along +z, and mostly hold unlit shapes
 * whose colour can be predicted; the fixture's Draw renders them and Pixel reads the result. The
 * tests cover depth and blending order, camera directions, culling, instancing and uploads,
 * particles, textures and the 2D interface. Meshes have to be kept alive by the test until its
 * last Draw, since draw items refer to them by plain pointer.
 */
#include <gtest/gtest.h>

#include "app/render/render_list_adapter.h"
#include "app/render/ui_list_drawer.h"
#include "app/text/text_renderer.h"
#include "engine/core/log_capture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/render/shared_mesh.h"
#include "gl_context_fixture.h"

namespace ringfall::app::test {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::SharedMesh;
using engine::Vector3;

Matrix4x4 At(const Vector3& p, const Vector3& scale = Vector3::one()) {
  return Matrix4x4::TRS(p, Quaternion::identity(), scale);
}

// Unlit items show their colour exactly, so pixels can be compared.
DrawItem3D Unlit(const engine::MeshHandle& mesh, Color color, const Matrix4x4& model) {
  // The item keeps just the pointer from get(), so the handle passed in must outlive the drawing.
  // Specular, fog and the like stay at their defaults.
  DrawItem3D item;
  item.mesh = mesh.get();
  item.material.color = color;
  item.material.unlit = true;
  item.model = model;
  return item;
}

FrameDesc PlainFrame() {
  FrameDesc f;
  // Ten units from the origin with a 60 degree view, the visible half-height is 10 * tan 30 =
  // 5.77, so on a 64-pixel target one unit at z 0 covers about 5.5 pixels. Many of the pixel
  // positions in the tests follow from this.
  f.camera.position = {0, 0, -10};
  f.camera.fieldOfView = 60;
  f.background.top = f.background.bottom = Color(0, 0, 0, 1);
  // Fog starts far behind anything the tests expect to see, so it does not tint the colours being
  // compared.
  f.background.fogStart = 1000;
  f.background.fogEnd = 2000;
  return f;
}

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kYellow(1, 1, 0);

LightDesc Sun(const Vector3& direction) {
  LightDesc l;
  l.direction = direction;
  return l;
}

using GlRendererTest = GlTest;

TEST_F(GlRendererTest, NearerOpaqueItemWinsWhateverTheOrder) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  // Both orders must give the same picture, which only a depth test can do; four samples also send
  // it through the multisample resolve.
  for (bool redFirst : {true, false}) {
    FrameDesc f = PlainFrame();
    const DrawItem3D nearRed = Unlit(quad, kRed, At({0, 0, 0}, {4, 4, 1}));
    const DrawItem3D farBlue = Unlit(quad, kBlue, At({0, 0, 5}, {40, 40, 1}));
    f.items = redFirst ? std::vector<DrawItem3D>{nearRed, farBlue} : std::vector<DrawItem3D>{farBlue, nearRed};
    for (int samples : {1, 4}) {
      Draw(f, 64, 64, samples);
      EXPECT_TRUE(Near(Pixel(32, 32), kRed))
          << "red drawn " << (redFirst ? "first" : "last") << ", samples " << samples;
      // The near quad reaches 2 units up, about 11 pixels, so it ends near row 21. Row 6 is above
      // that, where only the far quad shows.
      EXPECT_TRUE(Near(Pixel(32, 6), kBlue)) << "the far quad shows round the near one";
    }
  }
}

TEST_F(GlRendererTest, RingFrontHidesThePoleBehindItWhicheverIsMadeFirst) {
  engine::SectorSpec sector;
  sector.innerRadius = 1.2f;
  sector.outerRadius = 4.0f;
  sector.span = 360.0f;
  // The items are always listed ring first; just the order in which the meshes are created
  // changes, in case draws are grouped or sorted by mesh.
  for (bool ringFirst : {true, false}) {
    engine::MeshHandle ring, pole;
    if (ringFirst) {
      ring = SharedMesh::Create(MeshBuilder::AnnularSector(sector));
      pole = SharedMesh::Create(MeshBuilder::Cylinder(1.0f, 1.0f, 24));
    } else {
      pole = SharedMesh::Create(MeshBuilder::Cylinder(1.0f, 1.0f, 24));
      ring = SharedMesh::Create(MeshBuilder::AnnularSector(sector));
    }
    FrameDesc f = PlainFrame();
    f.camera.position = {0, 6, -14};
    f.camera.rotation = Quaternion::Euler(26, 0, 0);
    f.items.push_back(Unlit(ring, kYellow, Matrix4x4::identity()));
    f.items.push_back(Unlit(pole, Color(1, 1, 1), At({0, 0, 0}, {1, 40, 1})));
    Draw(f);
    // Down the middle column: pole above the ring, the ring's near half, pole again below it.
    int yellowRows = 0, whiteBelowYellow = 0;
    for (int y = 0; y < 64; ++y) {
      if (Near(Pixel(32, y), kYellow)) ++yellowRows;
      // Rows run downwards, so white counts only once yellow has been met. The pole above the ring
      // is left out, and what remains is the part that reappears under the ring's front.
      if (yellowRows > 0 && Near(Pixel(32, y), Color(1, 1, 1))) ++whiteBelowYellow;
    }
    EXPECT_GT(yellowRows, 4) << (ringFirst ? "ring made first" : "pole made first");
    EXPECT_GT(whiteBelowYellow, 0);
  }
}

TEST_F(GlRendererTest, CameraLookingDownSeesNearThingsLower) {
  const auto ball = SharedMesh::Create(MeshBuilder::Sphere(2.0f, 16, 12));
  FrameDesc f = PlainFrame();
  f.camera.position = {0, 10, -20};
  f.camera.rotation = Quaternion::Euler(26, 0, 0);  // positive pitch looks down
  f.items.push_back(Unlit(ball, kRed, At({0, 0, -5})));
  f.items.push_back(Unlit(ball, kBlue, At({0, 0, 5})));
  Draw(f);
  // The near ball is 15 ahead and 10 down, 33.7 degrees below level. With the camera pitched 26
  // that is 7.7 below the centre, or about 7.5 pixels: row 40.
  EXPECT_TRUE(Near(Pixel(32, 40), kRed)) << "the near ball sits below the centre";
  // The far ball is 25 ahead and 10 down, 21.8 degrees, which is 4.2 above the centre line and
  // lands near row 28.
  EXPECT_TRUE(Near(Pixel(32, 27), kBlue)) << "the far ball above it";
}

TEST_F(GlRendererTest, PositiveYawLooksTowardsPlusXAndPlusXIsOnTheRight) {
  const auto ball = SharedMesh::Create(MeshBuilder::Sphere(1.0f, 16, 12));
  FrameDesc f = PlainFrame();
  f.camera.position = {0, 0, 0};
  f.camera.rotation = Quaternion::Euler(0, 90, 0);
  f.items.push_back(Unlit(ball, kGreen, At({10, 0, 0})));
  f.items.push_back(Unlit(ball, kRed, At({0, 0, 10})));
  Draw(f);
  // The red ball on the +z axis is now out to the side, so green in the middle proves which way
  // the camera turned.
  EXPECT_TRUE(Near(Pixel(32, 32), kGreen));
  f.camera.rotation = Quaternion::identity();
  f.items = {Unlit(ball, kGreen, At({3, 0, 10}))};
  Draw(f);
  // 3 units to the right at distance 10 is about 17 pixels, and the ball's radius about 5.5, so
  // column 46 lies inside it. The mirrored column must stay empty.
  EXPECT_TRUE(Near(Pixel(32 + 14, 32), kGreen));
  EXPECT_TRUE(Near(Pixel(32 - 14, 32), Color(0, 0, 0), 12));
}

TEST_F(GlRendererTest, BackFacesAreNotDrawn) {
  // A quad facing away from the camera (turned half round) leaves the background.
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  f.items.push_back(Unlit(quad, kRed, Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 180, 0), {4, 4, 1})));
  Draw(f);
  // A limit rather than an exact black, since the background is not perfectly flat.
  EXPECT_LT(Pixel(32, 32).r, 40) << "background only";
}

TEST_F(GlRendererTest, TransparentItemsBlendFarToNear) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  DrawItem3D nearHalfRed = Unlit(quad, Color(1, 0, 0, 0.5f), At({0, 0, 0}, {6, 6, 1}));
  DrawItem3D farHalfBlue = Unlit(quad, Color(0, 0, 1, 0.5f), At({0, 0, 3}, {6, 6, 1}));
  // Alpha alone is not relied on here: the flag is set on both materials to have them blended.
  nearHalfRed.material.transparent = farHalfBlue.material.transparent = true;
  f.items = {nearHalfRed, farHalfBlue};  // listed near first: the renderer must reorder
  Draw(f);
  // Blue over black gives (0, 0, .5); red over that gives (.5, 0, .25).
  EXPECT_TRUE(Near(Pixel(32, 32), Color(0.5f, 0.0f, 0.25f), 4));
}

TEST_F(GlRendererTest, LightingBrightensTheFacesTurnedToTheLight) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  f.ambient = Color(0.2f, 0.2f, 0.2f, 1);
  DrawItem3D lit;
  lit.mesh = quad.get();
  lit.material.color = Color(1, 1, 1);
  // Without a highlight, the brightness at the centre depends on the angle to the light and not on
  // where the camera stands.
  lit.material.specular = 0;
  lit.model = At({0, 0, 0}, {8, 8, 1});
  f.items = {lit};
  f.lights = {Sun({0, 0, 1})};  // shining along +z, onto the quad's face
  Draw(f);
  const int facing = Pixel(32, 32).r;
  f.lights = {Sun({0, 0, -1})};  // from behind
  Draw(f);
  const int behind = Pixel(32, 32).r;
  f.lights.clear();
  Draw(f);
  const int ambientOnly = Pixel(32, 32).r;
  // The direction is the way the light travels, so +z strikes the side the camera sees. A light
  // from behind may add nothing, but it must not darken the quad below ambient.
  EXPECT_GT(facing, behind + 60);
  EXPECT_GE(behind, ambientOnly);
  EXPECT_NEAR(ambientOnly, 51, 20);  // ambient 0.2 plus a little rim light
}

TEST_F(GlRendererTest, OneDrawPerMeshAndMaterialKindAndMeshesUploadOnce) {
  const auto segment = SharedMesh::Create(MeshBuilder::AnnularSector({}));
  const auto ball = SharedMesh::Create(MeshBuilder::Sphere(1, 12, 8));
  FrameDesc f = PlainFrame();
  for (int i = 0; i < 60; ++i) {
    // Colours differ per item; they still share one instanced draw.
    f.items.push_back(Unlit(segment, Color(i / 60.0f, 0.5f, 0.5f), At({0, -0.25f * i, 20})));
  }
  f.items.push_back(Unlit(ball, kRed, At({0, 0, 5})));
  Draw(f);
  // Background + segments + ball.
  EXPECT_EQ(renderer_->stats().drawCalls, 3);
  EXPECT_EQ(renderer_->stats().opaqueInstances, 61);
  EXPECT_EQ(renderer_->stats().meshUploads, 2);
  Draw(f);
  // The counters describe the latest frame only: the second Draw uploads nothing, while both
  // meshes are still held on the GPU.
  EXPECT_EQ(renderer_->stats().meshUploads, 0);
  EXPECT_EQ(renderer_->stats().residentMeshes, 2);
}

// Items wholly outside the view are left out; one that reaches into it,
// however far its centre is, is drawn.
TEST_F(GlRendererTest, ItemsOutsideTheViewAreNotDrawn) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  f.items.push_back(Unlit(quad, kRed, At({0, 0, 0}, {2, 2, 1})));        // in view
  f.items.push_back(Unlit(quad, kGreen, At({0, 0, -20})));               // behind the camera
  f.items.push_back(Unlit(quad, kGreen, At({40, 0, 5})));                // off to the right
  f.items.push_back(Unlit(quad, kGreen, At({0, -60, 5})));               // below
  f.items.push_back(Unlit(quad, kGreen, At({0, 0, 2000})));              // past the far plane
  // The right edge is at -30 + 25 = -5. At distance 20 the view reaches 11.5 to the left, so the
  // quad covers roughly columns 0 to 18. A test on centres alone would drop it.
  f.items.push_back(Unlit(quad, kBlue, At({-30, 0, 10}, {50, 50, 1})));  // centre outside, one edge inside
  Draw(f);
  EXPECT_EQ(renderer_->stats().culledItems, 4);
  EXPECT_EQ(renderer_->stats().opaqueInstances, 2);
  EXPECT_TRUE(Near(Pixel(32, 32), kRed));
  EXPECT_TRUE(Near(Pixel(2, 32), kBlue)) << "the big quad's right part shows at the left edge";
}

// A backdrop quad filling the view leaves nothing of the background to draw;
// one that leaves a strip, or a view that is only part of the target, still
// gets it.
TEST_F(GlRendererTest, BackgroundIsLeftOutOnlyWhereAQuadHidesAllOfIt) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 scale;
    float viewportW;
    bool backgroundDrawn;
    int x;  // a pixel of row 32 and the colour it shows
    Color seen;
  };
  // At distance 40 the view reaches 23 units each way. The first quad reaches 100 and hides
  // everything; the second has its left edge at x 0, so column 1 stays open. In the last case the
  // view ends at column 32 and column 62 lies outside it.
  const Case cases[] = {
      {"fills the view", {0, 0, 30}, {200, 200, 1}, 1.0f, false, 1, kBlue},
      {"the left half left open", {100, 0, 30}, {200, 200, 1}, 1.0f, true, 1, kGreen},
      {"past the far plane", {0, 0, 2000}, {20000, 20000, 1}, 1.0f, true, 32, kGreen},
      {"view on half the target", {0, 0, 30}, {200, 200, 1}, 0.5f, true, 62, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDesc f = PlainFrame();
    f.background.top = f.background.bottom = kGreen;
    f.camera.viewportW = c.viewportW;
    f.items.push_back(Unlit(quad, kBlue, At(c.position, c.scale)));
    Draw(f);
    // Taken from the stats because the quad past the far plane is culled and adds no draw call;
    // the expected total is then the background alone.
    const bool quadDrawn = renderer_->stats().opaqueInstances == 1;
    EXPECT_EQ(renderer_->stats().drawCalls, (quadDrawn ? 1 : 0) + (c.backgroundDrawn ? 1 : 0));
    // The background adds a faint glow, so only the hue is compared.
    const auto px = Pixel(c.x, 32);
    const bool blue = px.b > 200 && px.g<60, green = px.g> 200 && px.b < 60;
    EXPECT_TRUE(c.seen == kBlue ? blue : green) << int(px.r) << "," << int(px.g) << "," << int(px.b);
  }
}

TEST_F(GlRendererTest, MalformedMeshIsSkippedWithOneWarning) {
  engine::Mesh bad;
  bad.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Three vertices allow indices 0 to 2. Passing 7 on to GL would read past the vertex buffer.
  bad.indices = {0, 1, 7};  // past the vertices
  const auto mesh = SharedMesh::Create(bad, "broken");
  FrameDesc f = PlainFrame();
  f.items.push_back(Unlit(mesh, kRed, At({0, 0, 0}, {4, 4, 4})));
  engine::LogCapture log;
  Draw(f);
  // Drawn twice to show that the warning belongs to the mesh and does not come back every frame.
  Draw(f);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_LT(Pixel(32, 32).r, 40) << "background only";
}

TEST_F(GlRendererTest, ViewportRectDrawsIntoItsPartOfTheTarget) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  // Viewport values are fractions of the target: 0.5 of 64 starts the view at column 32, so column
  // 48 is inside and 16 is outside, although the quad overfills the view.
  f.camera.viewportX = 0.5f;  // right half only
  f.camera.viewportW = 0.5f;
  f.items.push_back(Unlit(quad, kRed, At({0, 0, 0}, {30, 30, 1})));
  Draw(f);
  EXPECT_TRUE(Near(Pixel(48, 32), kRed));
  EXPECT_FALSE(Near(Pixel(16, 32), kRed));
}

TEST_F(GlRendererTest, ParticlesFaceTheCameraAndFadeAtTheirEdge) {
  FrameDesc f = PlainFrame();
  f.camera.rotation = Quaternion::Euler(0, 0, 0);
  f.particles.push_back(Particle3D{{0, 0, 0}, 6.0f, Color(0, 1, 0, 1), 0});
  Draw(f);
  EXPECT_GT(Pixel(32, 32).g, 200);
  EXPECT_LT(Pixel(32 + 15, 32).g, Pixel(32, 32).g) << "softer towards the rim";
  EXPECT_EQ(renderer_->stats().particles, 1);
  // Seen from the side the quad still faces the camera.
  f.camera.position = {-10, 0, 0};
  f.camera.rotation = Quaternion::Euler(0, 90, 0);
  // The camera has moved round to the -x side and looks along +x. A quad fixed in the world would
  // be edge-on from here and leave the centre dark.
  Draw(f);
  EXPECT_GT(Pixel(32, 32).g, 200);
}

TEST_F(GlRendererTest, TexturedParticlesShowTheirTextureAndGroupByIt) {
  const uint8_t blue[4] = {0, 0, 255, 255};
  const TextureId tex = renderer_->AddTexture(blue, 1, 1);
  FrameDesc f = PlainFrame();
  f.particles.push_back(Particle3D{{-2, 0, 0}, 3.0f, Color(1, 1, 1, 1), 0, tex});
  f.particles.push_back(Particle3D{{2, 0, 0}, 3.0f, Color(0, 1, 0, 1), 0, kWhiteTexture});
  Draw(f);
  // 2 units to the left is about 11 pixels, which puts the centre near column 21. The corner check
  // tells a full square from the round dot that an untextured particle gets.
  EXPECT_TRUE(Near(Pixel(32 - 12, 32), kBlue)) << "a textured square, no soft dot";
  EXPECT_TRUE(Near(Pixel(32 - 12 - 7, 32 - 7), kBlue)) << "its corners too";
  EXPECT_GT(Pixel(32 + 12, 32).g, 200);
  EXPECT_EQ(renderer_->stats().drawCalls, 3);  // background and two particle runs
}

TEST_F(GlRendererTest, InterfaceQuadsDrawOnTopInPixelCoordinates) {
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  f.items.push_back(Unlit(quad, kBlue, At({0, 0, 0}, {40, 40, 1})));
  Batch2D ui;
  ui.AddRect({0, 0, 16, 16}, kRed);                   // top left corner
  ui.AddRoundedRect({32, 32, 32, 32}, 16, kGreen);    // a disc in the lower right quarter
  ui.AddRect({8, 40, 16, 16}, Color(1, 1, 1, 0.5f));  // half white over blue
  f.ui = &ui;
  Draw(f);
  EXPECT_TRUE(Near(Pixel(4, 4), kRed));
  EXPECT_TRUE(Near(Pixel(48, 48), kGreen));
  // (33, 33) is inside the rectangle but about 21 pixels from the disc's centre at (48, 48), more
  // than the radius of 16.
  EXPECT_TRUE(Near(Pixel(33, 33), kBlue)) << "the rounded corner is cut away";
  EXPECT_TRUE(Near(Pixel(16, 48), Color(0.5f, 0.5f, 1.0f), 4));
}

TEST_F(GlRendererTest, RadialAndHorizontalFillsShowTheirShare) {
  FrameDesc f = PlainFrame();
  Batch2D ui;
  // A quarter, clockwise from the top: the top right quarter of the square.
  ui.AddImage({0, 0, 32, 32}, kWhiteTexture, UvRect{}, kRed, ImageFill{FillMethod::Radial360, 0.25f, FillOrigin::Top});
  // Half of a bar from the left.
  ui.AddImage({32, 32, 32, 32}, kWhiteTexture, UvRect{}, kGreen, ImageFill{FillMethod::Horizontal, 0.5f});
  f.ui = &ui;
  Draw(f);
  // The quarter covers x 16 to 32 and y 0 to 16, so of the four sample points, one in each
  // quarter, only (24, 8) is red.
  EXPECT_TRUE(Near(Pixel(24, 8), kRed));
  EXPECT_FALSE(Near(Pixel(8, 8), kRed));
  EXPECT_FALSE(Near(Pixel(24, 24), kRed));
  EXPECT_FALSE(Near(Pixel(8, 24), kRed));
  EXPECT_TRUE(Near(Pixel(40, 48), kGreen));
  // Half of the 32-wide bar ends at column 48: 40 is filled and 56 is not.
  EXPECT_FALSE(Near(Pixel(56, 48), kGreen));
}

TEST_F(GlRendererTest, NamedTexturesAreSampledAndUnknownNamesDrawWhite) {
  const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  renderer_->NameTexture("red2x2", renderer_->AddTexture(pixels, 2, 2));
  const auto quad = SharedMesh::Create(MeshBuilder::Quad(1, 1));
  FrameDesc f = PlainFrame();
  // The item's colour is white so that it does not tint the texture.
  DrawItem3D item = Unlit(quad, Color(1, 1, 1), At({0, 0, 0}, {4, 4, 1}));
  item.material.texture = renderer_->TextureNamed("red2x2");
  f.items = {item};
  Draw(f);
  EXPECT_TRUE(Near(Pixel(32, 32), kRed));
  engine::LogCapture log;
  EXPECT_EQ(renderer_->TextureNamed("no/such/texture"), kWhiteTexture);
  EXPECT_EQ(renderer_->TextureNamed("no/such/texture"), kWhiteTexture);
  // Two lookups of the same unknown name may warn only once, or a missing texture would fill the
  // log every frame.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

// The engine's interface list, drawn: a rect, a clipped image, a text run.
TEST_F(GlRendererTest, EngineInterfaceListDrawsRectsClippedImagesAndText) {
  const uint8_t green[4] = {0, 255, 0, 255};
  renderer_->NameTexture("green", renderer_->AddTexture(green, 1, 1));
  std::unique_ptr<TextRenderer> text = TextRenderer::Create();
  // Text is optional: when no text renderer can be made, the rectangles and the image are still
  // checked. The atlas needs its texture before any run is appended.
  if (text) text->SetAtlasTexture(renderer_->SyncAtlas(text->atlas()));

  engine::UiDrawList list;
  list.screenWidth = list.screenHeight = 64;
  engine::UiDrawItem rect;
  rect.rect = {0, 0, 16, 16};
  rect.color = kRed;
  list.items.push_back(rect);
  list.clips.push_back({32, 0, 32, 64});  // the right half only
  engine::UiDrawItem image;
  image.kind = engine::UiDrawKind::Image;
  image.rect = {16, 0, 48, 16};
  image.color = Color::white();
  // An index into list.clips, naming the rectangle added just above.
  image.clip = 0;
  image.textOffset = 0;
  image.textLength = 5;
  // Names and texts share one string and are found by offset and length: the image's name takes
  // bytes 0 to 4, and the run's WWW starts at 5.
  list.text = "green";
  list.items.push_back(image);
  engine::UiDrawItem run;
  run.kind = engine::UiDrawKind::Text;
  run.rect = {4, 56, 56, 24};  // pen on the baseline at y 56
  run.fontSize = 24;
  run.color = Color::white();
  run.textOffset = 5;
  run.textLength = 3;
  list.text += "WWW";
  list.items.push_back(run);

  Batch2D ui;
  AppendUiDrawList(
      list, ui, [&](const std::string& name) { return renderer_->TextureNamed(name); }, text.get());
  // Repeated after appending and before drawing, so that glyphs added to the atlas on the way are
  // in the texture when the frame samples it.
  if (text) renderer_->SyncAtlas(text->atlas());
  FrameDesc f = PlainFrame();
  f.ui = &ui;
  Draw(f);
  EXPECT_TRUE(Near(Pixel(8, 8), kRed));
  // The image spans columns 16 to 64 and the clip begins at 32, so column 24 is cut and 48 is
  // kept.
  EXPECT_FALSE(Near(Pixel(24, 8), kGreen)) << "cut by the clip";
  EXPECT_TRUE(Near(Pixel(48, 8), kGreen));
  if (text) {
    int lit = 0;
    for (int y = 32; y < 60; ++y) {
      // Counts bright pixels in rows 32 to 59, around the baseline at 56, instead of comparing
      // shapes, which depend on the font.
      for (int x = 0; x < 64; ++x) lit += Pixel(x, y).g > 200;
    }
    EXPECT_GT(lit, 40) << "the glyphs of the run";
  }
}

}  // namespace
}  // namespace ringfall::app::test
