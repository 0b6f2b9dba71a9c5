/*
 * Follows a scene from engine objects to the frame description the GL renderer draws, and in the
 * last test on to the pixels. Most tests build a small scene or list by hand, convert it and
 * compare the fields of the result with values worked out beforehand. Texture names are turned
 * into ids by a callback, which lets the tests choose the ids and see what was asked for. Tests
 * that create game objects reset the engine at both ends, because its scene is shared by the whole
 * process.
 */
#include "app/render/render_list_adapter.h"

#include <gtest/gtest.h>

#include "engine/frame/frame_loop.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gl_context_fixture.h"

namespace ringfall::app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

TEST(RenderListAdapter, CameraMatricesAreTheEngineCamerasOwn) {
  engine::Engine::Reset();
  GameObject* go = GameObject::Create("cam");
  auto* cam = go->AddComponent<engine::Camera>();
  go->transform()->SetPosition({3, 20, -50});
  // Turning about all three axes makes a wrong rotation order or sign visible, which a camera
  // facing straight ahead would hide.
  go->transform()->SetRotation(Quaternion::Euler(26, 40, 5));
  cam->fieldOfView = 55;
  cam->nearClipPlane = 1;
  cam->farClipPlane = 400;
  FrameDesc f;
  FrameFromRenderList(
      engine::RenderList::Build(cam), *cam, FrameExtras{}, [](const std::string&) { return 0u; }, f);
  // The aspect ratio is width over height, here 9 / 16 = 0.5625 for an upright screen. Both
  // projections must be given the same one to be comparable.
  const engine::Matrix4x4 view = ViewMatrix(f.camera), mine = ProjectionMatrix(f.camera, 0.5625f);
  const engine::Matrix4x4 theirs = cam->projectionMatrix(0.5625f);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(view.m[i], cam->viewMatrix().m[i], 1e-5) << i;
    EXPECT_NEAR(mine.m[i], theirs.m[i], 1e-5) << i;
  }
  engine::Engine::Reset();
}

TEST(RenderListAdapter, CarriesItemsLightsAndTheClearOfTheCamera) {
  engine::Engine::Reset();
  GameObject* camObject = GameObject::Create("cam");
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClear::SolidColor;
  cam->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
  GameObject* sun = GameObject::Create("sun");
  sun->AddComponent<engine::Light>()->intensity = 0.8f;
  sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
  auto glass = engine::Material::Create("glass", Color(0.5f, 1, 1, 0.5f));
  glass->renderQueue = engine::kQueueTransparent;
  glass->tint = Color(1, 0.5f, 1, 1);
  glass->textureName = "disc";
  GameObject* item = GameObject::Create("item");
  item->AddComponent<engine::MeshRenderer>(engine::SharedMesh::Create(engine::MeshBuilder::Box({1, 1, 1})), glass);
  item->transform()->SetPosition({0, 0, 5});

  FrameExtras extras;
  extras.ambient = Color(0.3f, 0.3f, 0.3f, 1);
  extras.particles.push_back(Particle3D{});
  // Records each name the adapter looks up, so the test can tell that the item's texture was asked
  // for exactly once.
  std::vector<std::string> asked;
  FrameDesc f;
  FrameFromRenderList(
      engine::RenderList::Build(cam), *cam, extras,
      [&](const std::string& name) {
        asked.push_back(name);
        return 9u;
      },
      f);
  // A solid colour has no clear mode of its own in the frame: it becomes a gradient with the same
  // colour at both ends.
  EXPECT_EQ(f.background.clear, BackgroundClear::Gradient);
  EXPECT_EQ(f.background.top, cam->backgroundColor);
  EXPECT_EQ(f.background.bottom, cam->backgroundColor);
  ASSERT_EQ(f.lights.size(), 1u);
  // A light shines along its forward axis, +z when unrotated. Turning it 90 degrees about x points
  // that axis at -y.
  EXPECT_NEAR(f.lights[0].direction.y, -1.0f, 1e-5);
  EXPECT_FLOAT_EQ(f.lights[0].intensity, 0.8f);
  ASSERT_EQ(f.items.size(), 1u);
  EXPECT_TRUE(f.items[0].material.transparent);
  // Multiplied channel by channel: (0.5, 1, 1, 0.5) times (1, 0.5, 1, 1) gives (0.5, 0.5, 1, 0.5).
  EXPECT_EQ(f.items[0].material.color, Color(0.5f, 0.5f, 1, 0.5f)) << "colour times tint";
  EXPECT_EQ(f.items[0].material.texture, 9u);
  EXPECT_EQ(asked, std::vector<std::string>{"disc"});
  EXPECT_EQ(f.ambient, extras.ambient);
  EXPECT_EQ(f.particles.size(), 1u);
  // The frame points at the caller's overlay and holds no copy, so the extras must outlive the
  // frame.
  EXPECT_EQ(f.overlay, &extras.overlay);
  // Converts into the same frame a second time, so the clear mode of the earlier call has to be
  // overwritten.
  cam->clearFlags = engine::CameraClear::Nothing;
  FrameFromRenderList(
      engine::RenderList::Build(cam), *cam, extras, [](const std::string&) { return 0u; }, f);
  EXPECT_EQ(f.background.clear, BackgroundClear::Nothing);
  engine::Engine::Reset();
}

TEST(RenderListAdapter, ParticleBatchesKeepTheirTextures) {
  engine::ParticleDrawList list;
  list.quads = {engine::ParticleQuad{{1, 2, 3}, 0.5f, Color(1, 0, 0, 1), 30}, engine::ParticleQuad{},
                engine::ParticleQuad{}};
  list.names = "spark";
  // A batch gives the start and length of its name within the shared names string, then its first
  // quad and the number of quads. The first batch reads "spark" (0, 5) for quad 0; the second has
  // an empty name and covers quads 1 and 2.
  list.batches = {engine::ParticleBatch{0, 5, 0, 1}, engine::ParticleBatch{0, 0, 1, 2}};
  FrameDesc f;
  AppendParticles(
      list, [](const std::string& name) { return name == "spark" ? 4u : 0u; }, f);
  ASSERT_EQ(f.particles.size(), 3u);
  EXPECT_EQ(f.particles[0].texture, 4u);
  EXPECT_EQ(f.particles[0].position, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(f.particles[0].rotationDegrees, 30);
  EXPECT_EQ(f.particles[1].texture, kWhiteTexture) << "no texture: the soft dot";
}

TEST(RenderListAdapter, MakesNormalsForMeshesWithoutThem) {
  engine::Mesh m;
  // The edges run along +x and +y, and their cross product is (0, 0, 1), the normal expected at
  // all three corners.
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2};
  const auto v = InterleaveMesh(m);
  ASSERT_EQ(v.size(), 3u);
  for (const GpuVertex& g : v) EXPECT_EQ(g.normal, Vector3(0, 0, 1));
}

// The whole path: a scene, the engine's render stage, pixels.
using EngineRenderTest = test::GlTest;

TEST_F(EngineRenderTest, TheRenderHookDrawsTheMainCamerasView) {
  engine::Engine::Reset();
  GameObject* camObject = GameObject::Create("Main Camera");
  // The render stage draws through the main camera, which is found by this tag.
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClear::Gradient;
  // Both ends are the same blue, so the corner sampled below has a known colour wherever it lies
  // in the gradient.
  cam->gradientTop = Color(0, 0, 1, 1);
  cam->gradientBottom = Color(0, 0, 1, 1);
  camObject->transform()->SetPosition({0, 0, -10});
  auto red = engine::Material::Create("red", Color(1, 0, 0, 1));
  GameObject* cube = GameObject::Create("cube");
  cube->AddComponent<engine::MeshRenderer>(engine::SharedMesh::Create(engine::MeshBuilder::Box({4, 4, 4})), red);
  GameObject* sun = GameObject::Create("sun");
  sun->AddComponent<engine::Light>();  // shines along +z, onto the cube's near face

  Framebuffer target;
  ASSERT_TRUE(target.Ensure(64, 64, 1));
  renderer_->SetTarget(target.drawTarget(), 64, 64);
  engine::Rendering::Install(*renderer_);
  // A single tick is enough: the render hook runs as part of it and draws into the target set
  // above.
  engine::Engine::Tick(1.0f / 60.0f);
  engine::Engine::SetRenderHook(nullptr);
  // Pixel() in the fixture reads from pixels_ and width_, so both have to be filled before the
  // checks.
  pixels_ = target.ReadPixels();
  width_ = 64;
  EXPECT_GT(Pixel(32, 32).r, 200);
  // Lighting may add white to the red, which raises all channels, so the check asks for a lead of
  // 100 over blue and not for pure red.
  EXPECT_GT(Pixel(32, 32).r, Pixel(32, 32).b + 100) << "red, with a white highlight at most";
  EXPECT_TRUE(test::Near(Pixel(2, 2), Color(0, 0, 1), 20));
  // One call for the gradient background and one for the cube.
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
  engine::Engine::Reset();
}

}  // namespace
}  // namespace ringfall::app
