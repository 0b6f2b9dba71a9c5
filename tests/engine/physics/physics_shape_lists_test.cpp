// Large bodies as the game's towers make them: hundreds of mesh segments on
// one kinematic body, added, removed and shared by many colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/math/mathf.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::Quaternion;
using engine::ShapeDesc;
using engine::ShapeId;
using engine::ShapeKind;
using engine::Vector3;

constexpr float kDt = 1.0f / 120.0f;
constexpr float kSpacing = 3.0f;

Vector3 At(float angleDeg, float radius, float y) {
  const float r = angleDeg * engine::Mathf::Deg2Rad;
  return {radius * std::cos(r), y, -radius * std::sin(r)};
}

struct BigTower : testing::Test {
  static constexpr int kLayers = 37;
  static constexpr int kSegments = 9;  // 40-degree sectors, no gaps: 333 children in all

  engine::PhysicsWorld world;
  BodyId tower;
  std::vector<std::vector<ShapeId>> segments;
  std::shared_ptr<engine::Mesh> sector = std::make_shared<engine::Mesh>(
      engine::MeshBuilder::AnnularSector({1.0f, 3.0f, 0.3f, 0.0f, 40.0f, 0.25f}));

  void SetUp() override {
    BodyDesc d;
    d.type = BodyType::Kinematic;
    tower = world.CreateBody(d);
    for (int layer = 0; layer < kLayers; ++layer) {
      segments.emplace_back();
      for (int k = 0; k < kSegments; ++k) {
        ShapeDesc s;
        s.kind = ShapeKind::Mesh;
        s.mesh = sector;
        segments.back().push_back(
            world.AddShape(tower, s, {{0, -kSpacing * layer, 0}, Quaternion::Euler(0, 40.0f * k, 0)}));
      }
    }
  }

  BodyId Ball(const Vector3& at) {
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.pose.position = at;
    const BodyId b = world.CreateBody(d);
    ShapeDesc s;
    s.radius = 0.2f;
    world.AddShape(b, s);
    return b;
  }

  // The shape the ball first lands on, or an invalid id.
  ShapeId Landing(const Vector3& from) {
    const BodyId ball = Ball(from);
    ShapeId hit;
    for (int i = 0; i < 360 && !hit.valid(); ++i) {
      world.Step(kDt);
      for (const engine::ContactEvent& e : world.Contacts()) {
        if (world.ShapeBody(e.a) == tower) hit = e.a;
        if (world.ShapeBody(e.b) == tower) hit = e.b;
      }
    }
    world.DestroyBody(ball);
    return hit;
  }
};

TEST_F(BigTower, ContactNamesTheChildUnderTheBallAnywhereInTheTower) {
  struct Case {
    int layer, segment;
  } cases[] = {{0, 0}, {0, 8}, {1, 4}, {17, 3}, {18, 0}, {31, 7}, {36, 0}, {36, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " segment " << c.segment);
    const ShapeId hit = Landing(At(40.0f * c.segment + 20.0f, 2.0f, -kSpacing * c.layer + 1.0f));
    EXPECT_EQ(hit, segments[c.layer][c.segment]);
  }
}

TEST_F(BigTower, RemovingMostOfTheSegmentsLeavesTheRestSolid) {
  // Every segment but those of layer 5 goes, in creation order.
  for (int layer = 0; layer < kLayers; ++layer) {
    if (layer == 5) continue;
    for (const ShapeId s : segments[layer]) world.RemoveShape(s);
  }
  // A new segment reuses a freed slot and is solid too.
  ShapeDesc d;
  d.kind = ShapeKind::Mesh;
  d.mesh = sector;
  const ShapeId added = world.AddShape(tower, d, {{0, -kSpacing * 20, 0}, Quaternion::identity()});
  EXPECT_EQ(Landing(At(100, 2, -kSpacing * 5 + 1.0f)), segments[5][2]);
  EXPECT_EQ(Landing(At(20, 2, -kSpacing * 20 + 1.0f)), added);
  // Dropped where layer 0 was, the ball falls through to layer 5.
  EXPECT_EQ(Landing(At(20, 2, 1.0f)), segments[5][0]);
  EXPECT_FALSE(world.IsValid(segments[0][0]));
}

// Layers broken off one at a time between steps, as a ball falling down the
// tower does: each time the rest still names the right child under the ball,
// a disabled segment lets it through, and one enabled again catches it.
TEST_F(BigTower, LayersRemovedBetweenStepsLeaveTheRestNamedAndSolid) {
  ASSERT_EQ(Landing(At(20, 2, 1.0f)), segments[0][0]);
  for (int layer = 0; layer < 4; ++layer) {
    SCOPED_TRACE(testing::Message() << "layers 0-" << layer << " gone");
    for (const ShapeId s : segments[layer]) world.RemoveShape(s);
    EXPECT_EQ(Landing(At(20, 2, 1.0f)), segments[layer + 1][0]) << "falls to the next layer";
    EXPECT_EQ(Landing(At(300, 2, -kSpacing * 30 + 1.0f)), segments[30][7]);
    EXPECT_EQ(Landing(At(180, 2, -kSpacing * 36 + 1.0f)), segments[36][4]);
  }
  // Segments out of the middle of the list, then one disabled and enabled again.
  world.RemoveShape(segments[17][3]);
  world.RemoveShape(segments[17][5]);
  EXPECT_EQ(Landing(At(140, 2, -kSpacing * 17 + 1.0f)), segments[18][3]);
  EXPECT_EQ(Landing(At(180, 2, -kSpacing * 17 + 1.0f)), segments[17][4]);
  world.SetShapeEnabled(segments[17][4], false);
  EXPECT_EQ(Landing(At(180, 2, -kSpacing * 17 + 1.0f)), segments[18][4]);
  world.SetShapeEnabled(segments[17][4], true);
  EXPECT_EQ(Landing(At(180, 2, -kSpacing * 17 + 1.0f)), segments[17][4]);
  // After removals, a segment moved within the body is the one that moves.
  world.RemoveShape(segments[4][0]);
  EXPECT_EQ(Landing(At(20, 2, 1.0f)), segments[5][0]);
  world.SetShapeLocal(segments[30][7], {{0, 100, 0}, Quaternion::identity()}, Vector3::one());
  EXPECT_EQ(Landing(At(20, 2, 101.0f)), segments[30][7]);
  EXPECT_EQ(Landing(At(300, 2, -kSpacing * 30 + 1.0f)), segments[31][7]) << "its old place is empty";
}

// Pickups are triggers on the tower's body: one removed or disabled between
// steps no longer reports, the others still do, and with the last one gone
// the plates below are what the ball meets.
TEST_F(BigTower, TriggersRemovedBetweenStepsStopReportingAndTheRestStill) {
  ShapeId pickups[3];
  for (int i = 0; i < 3; ++i) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = {0.6f, 0.6f, 0.6f};
    d.isTrigger = true;
    pickups[i] = world.AddShape(tower, d,
                                {At(20.0f + 120.0f * static_cast<float>(i), 2.0f, 1.0f), Quaternion::identity()});
  }
  EXPECT_EQ(Landing(At(140, 2, 3)), pickups[1]);
  world.RemoveShape(pickups[1]);
  EXPECT_EQ(Landing(At(140, 2, 3)), segments[0][3]);
  EXPECT_EQ(Landing(At(20, 2, 3)), pickups[0]);
  world.SetShapeEnabled(pickups[2], false);
  EXPECT_EQ(Landing(At(260, 2, 3)), segments[0][6]);
  EXPECT_EQ(Landing(At(20, 2, 3)), pickups[0]);
  world.RemoveShape(pickups[0]);
  EXPECT_EQ(Landing(At(20, 2, 3)), segments[0][0]);
  world.SetShapeEnabled(pickups[2], true);
  EXPECT_EQ(Landing(At(260, 2, 3)), pickups[2]);
}

TEST(PhysicsMeshes, AMeshChangedInPlaceGivesTheNewTrianglesToLaterColliders) {
  engine::PhysicsWorld world;
  auto plate = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({4, 0.5f, 4}));
  const auto onBodyAt = [&](float x) {
    BodyDesc d;
    d.type = BodyType::Static;
    d.pose.position = {x, 0, 0};
    const BodyId b = world.CreateBody(d);
    ShapeDesc s;
    s.kind = ShapeKind::Mesh;
    s.mesh = plate;
    world.AddShape(b, s);
  };
  onBodyAt(0);
  onBodyAt(10);  // same triangles, shared
  for (Vector3& p : plate->positions) p.y += 5.0f;
  plate->RecalculateBounds();
  onBodyAt(20);  // the same Mesh object, other triangles
  struct Case {
    float x, surface;
  } cases[] = {{0, 0.25f}, {10, 0.25f}, {20, 5.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.pose.position = {c.x, 8, 0};
    const BodyId ball = world.CreateBody(d);
    ShapeDesc s;
    s.radius = 0.5f;
    world.AddShape(ball, s);
    float landedAt = -100.0f;
    for (int i = 0; i < 240 && landedAt == -100.0f; ++i) {
      world.Step(kDt);
      if (!world.Contacts().empty()) landedAt = world.Contacts()[0].point.y;
    }
    EXPECT_NEAR(landedAt, c.surface, 0.1f);
    world.DestroyBody(ball);
  }
}

// Colliders leave their body's list in any order; the list keeps the order
// the others joined in.
class AttachedColliders : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics::ResetWorld();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Physics::ResetWorld();
  }
};

TEST_F(AttachedColliders, OrderSurvivesRemovalsOfAnyShare) {
  auto sector = std::make_shared<engine::Mesh>(engine::MeshBuilder::AnnularSector({1, 3, 0.4f, 0, 30, 0.25f}));
  for (int removed : {1, 4, 9}) {
    SCOPED_TRACE(removed);
    engine::Engine::Reset();
    engine::GameObject* root = engine::GameObject::Create("tower");
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    std::vector<engine::GameObject*> segs;
    for (int k = 0; k < 10; ++k) {
      engine::GameObject* seg = engine::GameObject::Create("s" + std::to_string(k), root->transform());
      seg->transform()->SetLocalRotation(Quaternion::Euler(0, 36.0f * k, 0));
      seg->AddComponent<engine::MeshCollider>()->SetSharedMesh(sector);
      segs.push_back(seg);
    }
    std::vector<std::string> expected;
    for (int k = 0; k < 10; ++k) {
      if (k < removed) {
        if (k % 2) {
          engine::Object::DestroyImmediate(segs[k]);
        } else {
          segs[k]->SetActive(false);
        }
      } else {
        expected.push_back("s" + std::to_string(k));
      }
    }
    if (removed > 2) {
      segs[2]->SetActive(true);  // joins again, at the end
      expected.push_back("s2");
    }
    std::vector<std::string> names;
    for (const engine::Collider* c : body->attachedColliders()) names.push_back(c ? c->name() : "(none)");
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
