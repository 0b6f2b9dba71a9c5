/*
 * Follows scene objects on their way to the screen: transforms become matrices, the camera
 * projects points, and enabled renderers and lights are collected into a sorted list that a
 * counting renderer consumes. The scene tests share a camera, one cube mesh and three materials,
 * and add renderers as they need them. Since the camera starts at the origin looking along +z, an
 * object's z is also its distance from the camera. The remaining tests check the matrices, and the
 * ids and lifetimes of meshes and materials, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../scene_fixture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/rendering.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Material;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::SharedMesh;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RenderMatrix, TrsAgreesWithTheSceneAndInvertsRigidly) {
  const Vector3 p{1, -2, 3}, s{2, 1, 0.5f};
  const Quaternion r = Quaternion::Euler(10, 70, -30);
  const Matrix4x4 m = Matrix4x4::TRS(p, r, s);
  const Vector3 local{0.3f, -1.0f, 2.0f};
  // The order is scale, then rotate, then move; any other order gives a different point with this
  // uneven scale.
  ExpectNear(m.MultiplyPoint3x4(local), p + r * Vector3::Scale(s, local));
  // Directions ignore the position. The scale along y is 1, so only the rotation shows.
  ExpectNear(m.MultiplyVector(Vector3::up()), r * Vector3(0, 1, 0));
  // The rigid inverse takes no scale, so it can only undo a matrix whose scale is one.
  const Matrix4x4 back = Matrix4x4::InverseRigid(p, r) * Matrix4x4::TRS(p, r, Vector3::one());
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(back.m[i], Matrix4x4::identity().m[i], 1e-5f) << i;
  // Depth maps the near plane to -1 and the far plane to +1.
  const Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100);
  // The projection looks along -z, unlike the scene, where forward is +z, so the near plane at
  // distance 0.5 is z = -0.5.
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100.0f}).z, 1.0f, 1e-4f);
}

class RenderScene : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Two units wide and centred, so its corners lie at plus and minus 1, and the bounds test can
    // count on a size of 2.
    cube = SharedMesh::Create(MeshBuilder::Box({2, 2, 2}), "cube");
    red = Material::Create("red", engine::Color(1, 0, 0));
    blue = Material::Create("blue", engine::Color(0, 0, 1));
    glass = Material::Create("glass");
    // Moves the material into the blended group, which is drawn after the opaque ones and sorted
    // by distance.
    glass->renderQueue = engine::kQueueTransparent;
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
  }
  MeshRenderer* Add(const char* name, const std::shared_ptr<Material>& m, const Vector3& at,
                    engine::Transform* parent = nullptr) {
    // The position is relative to the parent; without one it is a world position.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go->AddComponent<MeshRenderer>(cube, m);
  }

  engine::MeshHandle cube;
  std::shared_ptr<Material> red, blue, glass;
  Camera* camera;
};

TEST_F(RenderScene, CameraProjectsWhatItLooksAt) {
  const float aspect = 9.0f / 16.0f;
  // The middle of the view is 0.5, 0.5, and z carries the distance in front of the camera, not a
  // depth between -1 and 1.
  ExpectNear(camera->WorldToViewportPoint({0, 0, 10}, aspect), {0.5f, 0.5f, 10});
  EXPECT_GT(camera->WorldToViewportPoint({1, 0, 10}, aspect).x, 0.5f);   // +x is to the right
  EXPECT_GT(camera->WorldToViewportPoint({0, 1, 10}, aspect).y, 0.5f);   // +y is up
  EXPECT_LT(camera->WorldToViewportPoint({0, 0, -10}, aspect).z, 0.0f);  // behind
  camera->transform()->SetPosition({0, 5, 0});
  camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
  // After the quarter turn this point lies 7 units straight ahead, at the camera's own height.
  ExpectNear(camera->WorldToViewportPoint({7, 5, 0}, aspect), {0.5f, 0.5f, 7});
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderScene, ListHasVisibleRenderersWithWorldMatricesAndLights) {
  GameObject* parent = GameObject::Create("layer");
  parent->transform()->SetPosition({0, -10, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  // The parent is moved, turned and scaled, so the child's matrix is only right if it includes all
  // of that.
  MeshRenderer* child = Add("segment", red, {1, 0, 0}, parent->transform());
  Add("hidden", red, {})->gameObject()->SetActive(false);
  Add("off", red, {})->SetEnabled(false);
  Add("no material", nullptr, {});
  GameObject::Create("bare")->AddComponent<MeshRenderer>();
  GameObject::Create("sun")->AddComponent<engine::Light>()->intensity = 0.8f;

  const auto list = engine::RenderList::Build(camera);
  // Only the segment remains. The others drop out for an inactive object, a disabled component, a
  // missing material, and a renderer given neither mesh nor material.
  ASSERT_EQ(list.items.size(), 1u);
  const auto& item = list.items[0];
  EXPECT_EQ(item.mesh, cube.get());
  EXPECT_EQ(item.material, red.get());
  const engine::Transform* t = child->transform();
  // Checked at a corner of the cube, where a wrong rotation or scale would show; the centre would
  // reveal only a wrong position.
  ExpectNear(item.world.MultiplyPoint3x4({1, 1, 1}), t->TransformPoint({1, 1, 1}));
  ASSERT_EQ(list.lights.size(), 1u);
  EXPECT_FLOAT_EQ(list.lights[0].intensity, 0.8f);
  ExpectNear(list.lights[0].direction, Vector3::forward());
}

TEST_F(RenderScene, OpaqueGroupsByMaterialAndBlendedGoBackToFront) {
  // Materials are mixed and the near glass is added before the far one, so keeping the order of
  // creation would fail the checks below.
  Add("r1", red, {0, 0, 5});
  Add("b1", blue, {0, 0, 6});
  Add("g-near", glass, {0, 0, 3});
  Add("r2", red, {0, 0, 7});
  Add("g-far", glass, {0, 0, 30});
  Add("b2", blue, {0, 0, 8});
  const auto list = engine::RenderList::Build(camera);
  ASSERT_EQ(list.items.size(), 6u);
  const Material* expected[] = {red.get(), red.get(), blue.get(), blue.get(), glass.get(), glass.get()};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(list.items[i].material, expected[i]) << i;
  EXPECT_GT(list.items[4].depth, list.items[5].depth);  // far glass first
  EXPECT_LT(list.items[0].order, list.items[1].order);  // ties keep scene order

  engine::NullRenderer null;
  null.Render(list, *camera);
  EXPECT_EQ(null.lastFrame().drawCalls, 6);
  // Neighbouring items with the same mesh and material share a batch: two red, two blue and two
  // glass make three batches.
  EXPECT_EQ(null.lastFrame().batches, 3);
  // Each cube has six faces of two triangles, 72 in all.
  EXPECT_EQ(null.lastFrame().triangles, 6 * 12);
}

TEST_F(RenderScene, NullRendererRunsAsTheFramesRenderStage) {
  engine::NullRenderer null;
  // From here on Frames() reaches this renderer, so it has to stay alive for as long as frames are
  // run.
  engine::Rendering::Install(null);
  Add("a", red, {0, 0, 5});
  MeshRenderer* b = Add("b", blue, {0, 0, 5});
  Frames(3);
  EXPECT_EQ(null.frames(), 3);
  EXPECT_EQ(null.lastFrame().drawCalls, 2);
  GameObject::Destroy(b->gameObject());
  Frames(1);  // destroyed at the end of the frame, before the render stage
  EXPECT_EQ(null.lastFrame().drawCalls, 1);
  // Three frames with two objects and one frame with a single object make 7.
  EXPECT_EQ(null.totalDrawCalls(), 3 * 2 + 1);
  camera->SetEnabled(false);  // no camera: still drawn, from a default one
  Frames(1);
  EXPECT_EQ(null.lastFrame().drawCalls, 1);
}

TEST_F(RenderScene, RendererBoundsFollowTheTransform) {
  MeshRenderer* r = Add("piece", red, {0, 5, 0});
  r->transform()->SetLocalScale({2, 1, 1});
  // The bounds are a world-space box along the axes: the 2-unit cube stretched twice along x
  // measures 4 by 2 by 2.
  auto b = r->bounds();
  ExpectNear(b.center, {0, 5, 0});
  ExpectNear(b.size(), {4, 2, 2});
  r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  // A quarter turn about y swaps the x and z sizes.
  ExpectNear(r->bounds().size(), {2, 2, 4});
  r->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  const float diag = 3.0f * std::sqrt(2.0f);  // (4 + 2) / sqrt(2)
  EXPECT_NEAR(r->bounds().size().x, diag, 1e-4f);
}

TEST(RenderResources, HandlesAndMaterialsHaveTheirOwnIds) {
  auto a = SharedMesh::Create(MeshBuilder::Quad(1, 1), "a");
  auto b = SharedMesh::Create(MeshBuilder::Quad(1, 1), "b");
  EXPECT_NE(a->id(), b->id());
  // Watches the mesh without keeping it alive, so it shows when the last owner lets go.
  std::weak_ptr<const SharedMesh> watch = a;
  auto forCollider = SharedMesh::ForCollider(a);
  a.reset();
  EXPECT_FALSE(watch.expired());  // the collider's view keeps it
  EXPECT_EQ(forCollider->triangleCount(), 2u);
  forCollider.reset();
  EXPECT_TRUE(watch.expired());
  Material m;
  m.color = engine::Color(0, 1, 0);
  Material copy = m;
  // Copying brings over the colours but not the id, so two materials never count as the same one.
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.color, m.color);
  m.tint = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
  // Colour times tint, channel by channel: green 1 * 0.5, and the default alpha of 1 * 0.5.
  EXPECT_EQ(m.finalColor(), engine::Color(0, 0.5f, 0, 0.5f));
}

}  // namespace
