#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/geometry/mesh_builder.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::ContactEvent;
using engine::PhysicsWorld;
using engine::Pose;
using engine::Quaternion;
using engine::ShapeDesc;
using engine::ShapeId;
using engine::ShapeKind;
using engine::Vector3;

constexpr float kDt = 1.0f / 120.0f;
constexpr float kSpacing = 4.0f;
constexpr float kThickness = 0.3f;

// A turning tower as the game builds it: one kinematic body, each layer a
// ring of eight 35-degree mesh segments with 10-degree gaps between them,
// each layer turned 20 degrees further than the one above.
struct Tower : testing::Test {
  PhysicsWorld world;
  BodyId tower;
  std::vector<std::vector<ShapeId>> segments;  // [layer][segment]
  std::shared_ptr<engine::Mesh> sector = std::make_shared<engine::Mesh>(
      engine::MeshBuilder::AnnularSector({1.0f, 3.0f, kThickness, 0.0f, 35.0f, 0.25f}));

  void SetUp() override {
    BodyDesc d;
    d.type = BodyType::Kinematic;
    tower = world.CreateBody(d);
    uint64_t id = 1000;
    for (int layer = 0; layer < 5; ++layer) {
      segments.emplace_back();
      for (int k = 0; k < 8; ++k) {
        ShapeDesc s;
        s.kind = ShapeKind::Mesh;
        s.mesh = sector;
        s.stableId = id++;
        const float angle = 20.0f * layer + 45.0f * k;
        segments.back().push_back(
            world.AddShape(tower, s, {{0, -kSpacing * layer, 0}, Quaternion::Euler(0, angle, 0)}));
      }
    }
  }

  BodyId Ball(const Vector3& at, uint64_t id = 1, float radius = 0.2f) {
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.pose.position = at;
    const BodyId b = world.CreateBody(d);
    ShapeDesc s;
    s.radius = radius;
    s.stableId = id;
    world.AddShape(b, s);
    return b;
  }

  static Vector3 At(float angleDeg, float radius, float y) {
    const float r = angleDeg * engine::Mathf::Deg2Rad;
    return {radius * std::cos(r), y, -radius * std::sin(r)};
  }

  void Turn(float degrees) { world.SetBodyPose(tower, {{}, Quaternion::Euler(0, degrees, 0)}); }

  // Steps until the first solid contact, or `steps` run out.
  std::vector<ContactEvent> StepUntilContact(int steps) {
    for (int i = 0; i < steps; ++i) {
      world.Step(kDt);
      if (!world.Contacts().empty()) return world.Contacts();
    }
    return {};
  }
};

TEST_F(Tower, ContactNamesTheSegmentUnderTheBall) {
  struct Case {
    float towerAngle, ballAngle;
    int segment;
  } cases[] = {{0, 20, 0}, {0, 200, 4}, {0, 340, 7}, {45, 20, 7}, {90, 100, 0}, {-30, 20, 1}, {170, 20, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tower " << c.towerAngle << " ball " << c.ballAngle);
    Turn(c.towerAngle);
    const BodyId ball = Ball(At(c.ballAngle, 2.0f, 1.0f));
    const auto events = StepUntilContact(120);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].b, segments[0][c.segment]);
    EXPECT_NEAR(events[0].normal.y, 1.0f, 1e-3f);
    world.DestroyBody(ball);
  }
}

TEST_F(Tower, BallFallsThroughGapsAndDisabledSegments) {
  const BodyId ball = Ball(At(40.0f, 2.0f, 1.0f), 1, 0.1f);  // over the gap between segments 0 and 1
  auto events = StepUntilContact(240);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].b, segments[1][0]);  // the gap is closed on the layer below
  world.DestroyBody(ball);

  for (ShapeId s : segments[0]) world.SetShapeEnabled(s, false);  // a smashed layer
  const BodyId again = Ball(At(30.0f, 2.0f, 1.0f));
  events = StepUntilContact(240);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].b, segments[1][0]);
  EXPECT_LT(world.GetBodyPose(again).position.y, -kSpacing + 0.5f);
}

TEST_F(Tower, FastBallNeverTunnelsThroughALayer) {
  // 60 units/s is 0.5 per step: more than the 0.2 ball and the 0.3 layer together.
  // Start heights step through one step's travel, so some runs meet the
  // layer only between two steps.
  for (float towerSpeed : {0.0f, 400.0f}) {
    for (float angle : {5.0f, 20.0f, 111.0f, 250.0f}) {
      for (float dir : {-1.0f, 1.0f}) {
        for (float offset : {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}) {
          SCOPED_TRACE(testing::Message()
                       << "turning " << towerSpeed << " angle " << angle << " dir " << dir << " offset " << offset);
          float turn = 0.0f;
          Turn(turn);
          const float startY = dir < 0 ? 1.7f + offset : -1.7f - offset;  // above layer 0, or below it
          const BodyId ball = Ball(At(angle, 2.0f, startY));
          world.SetUseGravity(ball, false);
          world.SetVelocity(ball, {0, 60.0f * dir, 0});
          // Watched until a little after it meets the layer; later the parked
          // ball (no gravity, no bounce) is only pushed around by the turning gaps.
          int contacts = 0, after = 0;
          for (int i = 0; i < 30 && after < 5; ++i) {
            if (contacts > 0) ++after;
            turn += towerSpeed * kDt;
            Turn(turn);
            world.Step(kDt);
            contacts += static_cast<int>(world.Contacts().size());
            const float y = world.GetBodyPose(ball).position.y;
            if (dir < 0) {
              ASSERT_GT(y, 0.0f) << "through layer 0 at step " << i;
            } else {
              ASSERT_LT(y, 0.0f) << "up through layer 0 at step " << i;
            }
          }
          EXPECT_GE(contacts, 1);
          world.DestroyBody(ball);
        }
      }
    }
  }
}

TEST_F(Tower, SimultaneousContactsComeInStableIdOrder) {
  // Made in one order, numbered in the other.
  const BodyId late = Ball(At(20.0f, 2.0f, 0.8f), 7);
  const BodyId early = Ball(At(200.0f, 2.0f, 0.8f), 3);
  const auto events = StepUntilContact(120);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(world.ShapeStableId(events[0].a), 3u);
  EXPECT_EQ(events[0].b, segments[0][4]);
  EXPECT_EQ(world.ShapeStableId(events[1].a), 7u);
  EXPECT_EQ(events[1].b, segments[0][0]);
  EXPECT_EQ(world.ShapeBody(events[0].a), early);
  EXPECT_EQ(world.ShapeBody(events[1].a), late);
}

TEST_F(Tower, PickupTriggersAndMovedSegmentsOfTheSameBody) {
  // A pickup standing on segment 0 of layer 0, part of the tower body.
  ShapeDesc pickup;
  pickup.kind = ShapeKind::Box;
  pickup.size = {0.6f, 0.6f, 0.6f};
  pickup.isTrigger = true;
  pickup.stableId = 5000;
  const ShapeId trig = world.AddShape(tower, pickup, {At(30.0f, 2.0f, 0.6f), {}});
  const BodyId ball = Ball(At(30.0f, 2.0f, 2.0f));
  std::vector<ContactEvent> all;
  for (int i = 0; i < 120; ++i) {
    world.Step(kDt);
    all.insert(all.end(), world.Contacts().begin(), world.Contacts().end());
  }
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0].trigger);
  EXPECT_EQ(all[0].b, trig);
  EXPECT_FALSE(all[1].trigger);
  EXPECT_EQ(all[1].b, segments[0][0]);

  // Turning the tower carries the pickup along; a segment moved within the
  // tower (a piece flying off) no longer holds the ball.
  world.SetShapeLocal(segments[0][0], {{0, 50, 0}, {}}, Vector3::one());
  world.SetBodyPose(ball, {At(30.0f, 2.0f, 1.0f), {}});
  const auto next = StepUntilContact(240);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].b, segments[1][0]);
}

}  // namespace
