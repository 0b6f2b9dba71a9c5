/*
 * Drives the rigid-body world through its public calls and compares contacts, poses and velocities
 * with values worked out by hand. The tests share one scene, a ball over a static floor, and many
 * first lift the ball high up so that the floor cannot disturb a measurement. Contact events are
 * read after each step and gathered into one list, which lets a test count touches over many
 * steps. Drops are given enough steps to finish falling, so step counts, start heights and the
 * step length belong together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/log_capture.h"
#include "engine/geometry/mesh_builder.h"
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

// 120 steps make one second, and the step counts below are chosen for that. Most expected values
// are computed from this constant, but the drag case 10 / 1.5 has 60 * kDt = 0.5 worked in by
// hand.
constexpr float kDt = 1.0f / 120.0f;

ShapeDesc Sphere(float r, uint64_t id = 0) {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = r;
  d.stableId = id;
  return d;
}

ShapeDesc Box(const Vector3& size, uint64_t id = 0) {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size;
  d.stableId = id;
  return d;
}

BodyId MakeBody(PhysicsWorld& w, BodyType type, const Vector3& at, bool gravity = true) {
  BodyDesc d;
  d.type = type;
  d.pose.position = at;
  d.useGravity = gravity;
  return w.CreateBody(d);
}

// A ball above a static floor whose top lies at y = 0.
struct FloorAndBall : testing::Test {
  PhysicsWorld world;
  BodyId floor, ball;
  ShapeId floorShape, ballShape;
  // Held by the fixture as well as by the ball's shape, so a test can change the bounciness after
  // the shape has been made.
  std::shared_ptr<engine::PhysicMaterial> ballMat = std::make_shared<engine::PhysicMaterial>();

  void SetUp() override {
    // The box is 1 high, so its centre must sit half a unit below zero for its top to lie at 0.
    floor = MakeBody(world, BodyType::Static, {0, -0.5f, 0});
    floorShape = world.AddShape(floor, Box({20, 1, 20}, 100));
    // With a radius of 0.5 the ball's underside starts at 1.5, the free fall on which the impact
    // speed of the first-touch test is based.
    ball = MakeBody(world, BodyType::Dynamic, {0, 2, 0});
    ShapeDesc s = Sphere(0.5f, 1);
    s.material = ballMat;
    ballShape = world.AddShape(ball, s);
  }

  // Contacts() holds only what the latest step reported, so it has to be copied after each step or
  // earlier touches would be lost.
  std::vector<ContactEvent> StepCollect(int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
      world.Step(kDt);
      all.insert(all.end(), world.Contacts().begin(), world.Contacts().end());
    }
    return all;
  }
};

// One step divides the velocity by 1 + drag * dt. Drag 2 turns 10 into about 9.836, and drag 60
// gives 10 / 1.5, about 6.667. A negative drag acts as zero and also reads back as zero.
TEST_F(FloorAndBall, DragScalesVelocityEachStep) {
  world.SetUseGravity(ball, false);
  world.SetBodyPose(ball, {{0, 50, 0}, {}});
  struct Case {
    float drag, expected;
  } cases[] = {{0.0f, 10.0f}, {2.0f, 10.0f / (1.0f + 2.0f * kDt)}, {-3.0f, 10.0f}, {60.0f, 10.0f / 1.5f}};
  for (const auto& c : cases) {
    // Set again for each case, because the case before has already slowed the ball.
    world.SetVelocity(ball, {10, 0, 0});
    world.SetDrag(ball, c.drag);
    world.Step(kDt);
    EXPECT_NEAR(world.GetVelocity(ball).x, c.expected, 1e-4f) << c.drag;
  }
  EXPECT_EQ(world.GetDrag(ball), 60.0f);
  world.SetDrag(ball, -1.0f);
  EXPECT_EQ(world.GetDrag(ball), 0.0f);
}

TEST_F(FloorAndBall, GravityIsSettableAndCanBeSwitchedOff) {
  world.SetBodyPose(ball, {{0, 100, 0}, {}});
  for (int i = 0; i < 12; ++i) world.Step(kDt);
  // Twelve steps are 0.1 s, so the speed should be about -0.981. The start at height 100 keeps
  // this a pure free fall.
  EXPECT_NEAR(world.GetVelocity(ball).y, -9.81f * 12 * kDt, 1e-3f);
  world.SetGravity({0, -30, 0});
  EXPECT_EQ(world.gravity(), Vector3(0, -30, 0));
  // Clears the speed gained so far, so that the next step shows the new gravity alone: -30 / 120 =
  // -0.25.
  world.SetVelocity(ball, {});
  world.Step(kDt);
  EXPECT_NEAR(world.GetVelocity(ball).y, -30 * kDt, 1e-4f);
  world.SetUseGravity(ball, false);
  world.SetVelocity(ball, {});
  world.Step(kDt);
  EXPECT_NEAR(world.GetVelocity(ball).y, 0.0f, 1e-6f);
}

TEST_F(FloorAndBall, OneEnterPerTouchWithPointNormalAndRelativeVelocity) {
  const auto events = StepCollect(240);  // falls, bounces a little, comes to rest
  ASSERT_GE(events.size(), 1u);
  const ContactEvent& e = events.front();
  EXPECT_EQ(e.a, ballShape);  // the lower stable id comes first
  EXPECT_EQ(e.b, floorShape);
  EXPECT_FALSE(e.trigger);
  EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
  // Falling 1.5 units gives about 5.4 units/s; seen from the ball the floor comes up.
  EXPECT_NEAR(e.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  // Resting on the floor is one touch, not one per step.
  EXPECT_EQ(events.size(), 1u);
  // The centre of a resting ball is one radius above the floor top.
  EXPECT_NEAR(world.GetBodyPose(ball).position.y, 0.5f, 0.02f);
}

TEST_F(FloorAndBall, BouncinessDecidesTheReboundAndChangesAtRunTime) {
  // The larger bounciness of the two materials counts, so the floor's own value cannot drag the
  // ball's 0.9 down.
  ballMat->bounceCombine = engine::PhysicMaterialCombine::Maximum;
  auto reboundAfterDrop = [&] {
    world.SetBodyPose(ball, {{0, 3, 0}, {}});
    world.SetVelocity(ball, {0, -10, 0});
    float up = 0.0f;
    // The fall takes about 0.23 s, or 27 steps, so 40 steps include the rebound. The highest
    // upward speed is kept because gravity starts to reduce it right after the bounce.
    for (int i = 0; i < 40; ++i) {
      world.Step(kDt);
      up = std::max(up, world.GetVelocity(ball).y);
    }
    return up;
  };
  // Thrown down at 10 from 2.5 above the floor, it lands at about 12.2.
  const float impact = std::sqrt(10.0f * 10.0f + 2 * 9.81f * 2.5f);
  ballMat->bounciness = 0.9f;
  const float bouncy = reboundAfterDrop();
  // 0.9 of the 12.2 impact is about 11.0; the limits allow roughly 10.4 to 11.6.
  EXPECT_GT(bouncy, 0.85f * impact);
  EXPECT_LT(bouncy, 0.95f * impact);
  ballMat->bounciness = 0.0f;  // the shared material, changed in place
  EXPECT_LT(reboundAfterDrop(), 0.5f);
}

TEST_F(FloorAndBall, KinematicBallGetsNoContactsAndIgnoresVelocity) {
  world.SetBodyType(floor, BodyType::Kinematic);
  world.SetBodyType(ball, BodyType::Kinematic);
  world.SetBodyPose(ball, {{0, 0.3f, 0}, {}});  // overlapping the floor
  world.SetVelocity(ball, {0, 60, 0});
  EXPECT_TRUE(StepCollect(10).empty());
  // The velocity set above is not stored for later: a kinematic body reads back zero.
  EXPECT_EQ(world.GetVelocity(ball), Vector3::zero());
  EXPECT_NEAR(world.GetBodyPose(ball).position.y, 0.3f, 1e-6f);
  // Dynamic again: it falls, touches and reports.
  world.SetBodyType(ball, BodyType::Dynamic);
  // Lifted clear of the floor first, so the one event comes from a real landing. The half unit of
  // fall takes about 38 of the 60 steps.
  world.SetBodyPose(ball, {{0, 1, 0}, {}});
  EXPECT_EQ(StepCollect(60).size(), 1u);
}

TEST_F(FloorAndBall, DisabledShapesAndBodiesOutOfTheWorldAreNotTouched) {
  world.SetShapeEnabled(floorShape, false);
  // One second of fall covers about 4.9 units, which takes the ball from 2 to well below the
  // floor.
  EXPECT_TRUE(StepCollect(120).empty());
  EXPECT_LT(world.GetBodyPose(ball).position.y, 0.0f);  // fell through
  world.SetShapeEnabled(floorShape, true);
  world.SetBodyPose(ball, {{0, 1, 0}, {}});
  // Without this the ball would keep the speed of nearly 10 it gained while falling through.
  world.SetVelocity(ball, {});
  EXPECT_EQ(StepCollect(60).size(), 1u);
  // Leaving the world and coming back is a new touch.
  world.SetBodyInWorld(ball, false);
  const float y = world.GetBodyPose(ball).position.y;
  EXPECT_TRUE(StepCollect(10).empty());
  EXPECT_EQ(world.GetBodyPose(ball).position.y, y);
  world.SetBodyInWorld(ball, true);
  // The ball returns at the height where it rested, so an event this soon means the old touch was
  // forgotten on leaving.
  EXPECT_EQ(StepCollect(5).size(), 1u);
}

TEST_F(FloorAndBall, TriggersReportOverlapWithoutStopping) {
  const BodyId pickup = MakeBody(world, BodyType::Kinematic, {0, 1.0f, 0});
  ShapeDesc t = Box({1, 0.2f, 1}, 50);
  t.isTrigger = true;
  const ShapeId trig = world.AddShape(pickup, t);
  world.SetBodyPose(ball, {{0, 3, 0}, {}});
  world.SetVelocity(ball, {0, -5, 0});
  std::vector<ContactEvent> triggers, solids;
  // Starts above any speed reached here, so the first sample replaces it.
  float minDownSpeed = 100.0f;
  for (int i = 0; i < 80; ++i) {
    world.Step(kDt);
    for (const auto& e : world.Contacts()) (e.trigger ? triggers : solids).push_back(e);
    // Sampling ends at 0.6, just before the ball reaches its landing height of 0.5, where the
    // floor takes its speed away. Until then gravity only adds to the initial 5, so a lower value
    // would mean the trigger braked it.
    if (world.GetBodyPose(ball).position.y > 0.6f) minDownSpeed = std::min(minDownSpeed, -world.GetVelocity(ball).y);
  }
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0].a, ballShape);
  EXPECT_EQ(triggers[0].b, trig);
  EXPECT_GT(minDownSpeed, 4.9f);  // passed through at full speed
  EXPECT_EQ(solids.size(), 1u);   // and then landed on the floor
}

TEST_F(FloorAndBall, ForceModes) {
  world.SetUseGravity(ball, false);
  world.SetMass(ball, 2.0f);
  world.SetBodyPose(ball, {{0, 50, 0}, {}});
  struct Case {
    engine::ForceMode mode;
    float expected;  // velocity after one step from rest, pushed by 12 along x
  } cases[] = {{engine::ForceMode::Force, 12.0f / 2.0f * kDt},
               {engine::ForceMode::Acceleration, 12.0f * kDt},
               {engine::ForceMode::Impulse, 12.0f / 2.0f},
               {engine::ForceMode::VelocityChange, 12.0f}};
  // With mass 2 the results are 0.05, 0.1, 6 and 12: the first and third divide by the mass, the
  // first two multiply by the step length. Each push is used up by its one step, so nothing
  // carries over into the next case.
  for (const auto& c : cases) {
    world.SetVelocity(ball, {});
    world.AddForce(ball, {12, 0, 0}, c.mode);
    world.Step(kDt);
    EXPECT_NEAR(world.GetVelocity(ball).x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
  // Frozen along x, nothing moves it that way.
  world.SetConstraints(ball, engine::kFreezePositionX);
  world.SetVelocity(ball, {5, 0, 0});
  world.AddForce(ball, {12, 0, 0}, engine::ForceMode::VelocityChange);
  world.Step(kDt);
  EXPECT_EQ(world.GetVelocity(ball).x, 0.0f);
}

TEST_F(FloorAndBall, ShapesRestAtTheirScaledSize) {
  struct Case {
    const char* name;
    ShapeDesc shape;
    Vector3 scale;
    float restHeight;  // of the body's origin above the floor
  };
  ShapeDesc capsuleY;
  // The height includes the round ends: standing, the centre rests at half of 2, and lying along x
  // it rests at the radius, 0.25.
  capsuleY.kind = ShapeKind::Capsule;
  capsuleY.radius = 0.25f;
  capsuleY.height = 2.0f;
  ShapeDesc capsuleX = capsuleY;
  capsuleX.direction = 0;
  ShapeDesc offsetSphere = Sphere(0.5f);
  // The sphere's centre must come to rest at 0.5, which puts the origin one unit lower, at -0.5.
  offsetSphere.center = {0, 1, 0};  // the body's origin sits below its sphere
  const Case cases[] = {
      {"sphere scaled by its largest axis", Sphere(0.5f), {1, 2, 1}, 1.0f},
      {"box", Box({1, 2, 1}), {1, 1, 1}, 1.0f},
      {"box scaled", Box({1, 1, 1}), {1, 3, 1}, 1.5f},
      {"upright capsule", capsuleY, {1, 1, 1}, 1.0f},
      {"lying capsule", capsuleX, {1, 1, 1}, 0.25f},
      {"sphere off centre", offsetSphere, {1, 1, 1}, -0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Away from the fixture's own ball at x = z = 0, yet still over the 20 by 20 floor.
    const BodyId body = MakeBody(world, BodyType::Dynamic, {5, 3, 5});
    // Otherwise the upright capsule could tip over and rest at a different height.
    world.SetConstraints(body, engine::kFreezeRotation);
    world.AddShape(body, c.shape, {}, c.scale);
    for (int i = 0; i < 240; ++i) world.Step(kDt);
    EXPECT_NEAR(world.GetBodyPose(body).position.y, c.restHeight, 0.03f);
    // Clears the spot, so the next shape lands on the floor and not on this one.
    world.DestroyBody(body);
  }
}

TEST_F(FloorAndBall, StaleIdsFailCleanly) {
  world.DestroyBody(floor);
  EXPECT_FALSE(world.IsValid(floor));
  EXPECT_FALSE(world.IsValid(floorShape));
  const BodyId again = MakeBody(world, BodyType::Static, {});
  // The new body takes over the freed slot, so the index alone cannot tell the two ids apart; the
  // comparison below must still do so.
  EXPECT_EQ(again.index, floor.index);
  EXPECT_FALSE(again == floor);
  world.SetVelocity(floor, {1, 1, 1});  // no effect, no crash
  world.RemoveShape(floorShape);
  EXPECT_EQ(world.ShapeUser(floorShape), nullptr);
  EXPECT_FALSE(world.ShapeBody(floorShape).valid());
  EXPECT_TRUE(StepCollect(100).empty());  // the floor is gone
}

TEST_F(FloorAndBall, BadNumbersAreRefused) {
  engine::LogCapture log;
  world.SetVelocity(ball, {NAN, 0, 0});
  world.SetBodyPose(ball, {{INFINITY, 0, 0}, {}});
  world.SetGravity({0, NAN, 0});
  world.Step(0.0f);
  world.Step(NAN);
  EXPECT_FALSE(world.AddShape(ball, Sphere(NAN)).valid());
  ShapeDesc noMesh;
  noMesh.kind = ShapeKind::Mesh;
  EXPECT_FALSE(world.AddShape(ball, noMesh).valid());
  // One warning for each refused call: velocity, pose, gravity, two step lengths, the sphere's
  // radius and the missing mesh.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 7);
  // A normal step afterwards would spread any bad number that had been stored into the ball's
  // position.
  world.Step(kDt);
  EXPECT_TRUE(std::isfinite(world.GetBodyPose(ball).position.x));
  EXPECT_EQ(world.gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
