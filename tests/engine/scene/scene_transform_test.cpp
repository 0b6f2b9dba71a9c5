/*
 * Checks the arithmetic and the tree rules of Transform: composing local values into a world pose,
 * converting back when a world position is set, reparenting, lookup by path and index, and turning
 * in self and world space. Vectors are mostly compared through ExpectNear, because composed
 * rotations leave rounding errors, while links between transforms are compared by pointer. For
 * refused calls, the tests check the logged errors and the links or null results that remain.
 */
#include <gtest/gtest.h>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class TransformTest : public EngineTest {};

// The tolerance is absolute and applies to each axis by itself, which suits the small coordinates
// used here.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldPoseComposesScaleRotationPosition) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 1});

  // Euler(0, 90, 0) turns +z to +x; scale 2 doubles the offset.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  EXPECT_NEAR(child->transform()->eulerAngles().y, 90.0f, 1e-3f);
  // The inverse undoes the steps in reverse order: minus the position gives (2, 0, 0), turning
  // back gives (0, 0, 2), and dividing by the scale gives (0, 0, 1).
  ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  // The world offset from the parent is (0, 4, 0). A turn about y leaves it alone, and dividing by
  // scale 2 gives the local (0, 2, 0).
  child->transform()->SetPosition({10, 4, 0});
  ExpectNear(child->transform()->localPosition(), {0, 2, 0});
  ExpectNear(child->transform()->position(), {10, 4, 0});
}

TEST_F(TransformTest, WorldPoseInOneWalkAgreesWithTheSeparateAnswers) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({3, -1, 2});
  a->transform()->SetLocalRotation(Quaternion::Euler(10, 40, -5));
  // Uneven scales and turns about several axes make the order of composition matter; with uniform
  // values a wrong order could pass unnoticed.
  a->transform()->SetLocalScale({1, 2, 3});
  GameObject* b = GameObject::Create("b", a->transform());
  b->transform()->SetLocalPosition({0, 4, -2});
  b->transform()->SetLocalRotation(Quaternion::Euler(0, -70, 30));
  b->transform()->SetLocalScale({0.5f, 0.5f, 2});
  GameObject* c = GameObject::Create("c", b->transform());
  c->transform()->SetLocalPosition({1, 1, 1});
  c->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  for (const GameObject* go : {a, b, c}) {
    SCOPED_TRACE(go->name());
    Vector3 position, scale;
    Quaternion rotation;
    go->transform()->GetWorldPose(&position, &rotation, &scale);
    ExpectNear(position, go->transform()->position());
    ExpectNear(scale, go->transform()->lossyScale());
    // Rotations are compared by what they do to a vector, because a quaternion and its negative
    // describe the same rotation and a comparison by component could fail.
    ExpectNear(rotation * Vector3{1, 2, 3}, go->transform()->rotation() * Vector3{1, 2, 3});
  }
  Vector3 only;
  c->transform()->GetWorldPose(&only, nullptr, nullptr);  // the parts not asked for may be null
  ExpectNear(only, c->transform()->position());
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetPosition({5, 0, 0});
  a->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  GameObject* b = GameObject::Create("b");
  b->transform()->SetPosition({1, 2, 3});

  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {1, 2, 3});

  GameObject* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({1, 0, 0});
  // With false the local values stay and the world position changes: (1, 0, 0) under a parent at
  // (5, 0, 0) turned by 30 degrees ends up near (5.87, 0, -0.5).
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->localPosition(), {1, 0, 0});
  EXPECT_EQ(a->transform()->childCount(), 2);

  c->transform()->SetParent(nullptr, true);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  EXPECT_EQ(a->transform()->childCount(), 1);
}

TEST_F(TransformTest, CyclesAreRefused) {
  engine::LogCapture log;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  // b is already a child of a, so this would close a loop, and a walk up the parents would never
  // end. The next call tries the shortest loop, a under itself. Both leave the links as they were
  // and log one error each.
  a->transform()->SetParent(b->transform());
  a->transform()->SetParent(a->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), a->transform());
  EXPECT_EQ(log.Count(engine::LogType::Error, engine::LogTag{"engine.transform.parent_cycle"}), 2);
}

TEST_F(TransformTest, FindByPathAndChildIndex) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* button = GameObject::Create("Button", panel->transform());
  panel->SetActive(false);  // Transform::Find also sees inactive children
  EXPECT_EQ(root->transform()->Find("Panel/Button"), button->transform());
  EXPECT_EQ(root->transform()->Find("Panel"), panel->transform());
  // Each part of the path is matched against direct children only, so a grandchild needs its full
  // path, unlike in Scene::Find.
  EXPECT_EQ(root->transform()->Find("Button"), nullptr);
  EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(root->transform()->GetChild(0), panel->transform());
  // Canvas has one child, so 0 is its only valid index. One past the end and a negative index each
  // return null and log an error.
  engine::LogCapture log;
  EXPECT_EQ(root->transform()->GetChild(1), nullptr);
  EXPECT_EQ(root->transform()->GetChild(-1), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, engine::LogTag{"engine.transform.child_out_of_range"}), 2);
}

TEST_F(TransformTest, RotateAboutSelfAndWorld) {
  GameObject* go = GameObject::Create("t");
  go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // forward now points down
  go->transform()->Rotate(0, 0, 90, engine::Space::Self);     // roll about its own forward
  ExpectNear(go->transform()->forward(), {0, -1, 0});
  go->transform()->Rotate(0, 90, 0, engine::Space::World);
  ExpectNear(go->transform()->forward(), {0, -1, 0});  // world up turn leaves a down vector
  // A turn in self space is multiplied on the right and one in world space on the left, hence this
  // product. Traced for up: the roll takes +y to -x, the pitch leaves that alone, and the world
  // turn takes it to +z.
  ExpectNear(go->transform()->up(), Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 90) * Vector3::up()));
}

TEST_F(TransformTest, ZeroScaleParentDoesNotProduceNaN) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetLocalScale({0, 1, 1});
  GameObject* child = GameObject::Create("c", parent->transform());
  // Converting to local values divides by the parent's scale, which on x would be 3 / 0. The
  // result has to stay finite there, while y is unaffected and gives 1 / 1 = 1.
  child->transform()->SetPosition({3, 1, 1});
  const Vector3 local = child->transform()->localPosition();
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
  EXPECT_FLOAT_EQ(local.y, 1.0f);
}

}  // namespace
}  // namespace enginetest
