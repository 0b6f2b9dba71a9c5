/*
 * Drops a ball onto a small tower made of real components and steps the engine until contacts
 * arrive, to check how colliders find their body, follow transforms, and join or leave the physics
 * world. The fixture builds the scene anew for each test, and a script on the ball logs
 * collisions, triggers and updates in the order they come. A test changes the scene, runs frames
 * until the log holds enough collisions, then reads the log or the last collision. World, gravity
 * and step length are global, so the fixture sets them before building anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Engine;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::Quaternion;
using engine::Ref;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

constexpr float kDt = 1.0f / 128.0f;  // one physics step per frame (and exact in float)

// One log entry. The other object is held by a Ref, since a test may destroy it while the entry
// remains; it is null for updates. Only collisions fill in the normal.
struct Seen {
  int frame;
  std::string what;
  Ref<GameObject> other;
  Vector3 normal;
};

// The ball's script: records contacts and Update, kicks in LateUpdate.
class Probe : public engine::Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    seen.push_back({engine::Time::frameCount, "collision", c.gameObject, c.contact.normal});
    lastCollision = c;
    // Only notes the wish to kick. The velocity is set in LateUpdate, after the physics stage, so
    // that it replaces what the contact did to the ball.
    kick = kickOnContact;
  }
  void OnTriggerEnter(Collider& other) override {
    seen.push_back({engine::Time::frameCount, "trigger", other.gameObject(), {}});
  }
  void Update() override { seen.push_back({engine::Time::frameCount, "update", nullptr, {}}); }
  void LateUpdate() override {
    if (kick) GetComponent<Rigidbody>()->SetVelocity({0, 10, 0});
    kick = false;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const Seen& s : seen) n += s.what == what ? 1 : 0;
    return n;
  }
  std::vector<Seen> seen;
  Collision lastCollision;
  bool kickOnContact = false;
  bool kick = false;
};

// A small tower: kinematic root, two layers of four 80-degree segments
// (tagged), a pickup trigger on layer 0, and a ball above segment 0.
class PhysicsScene : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::ResetWorld();
    Physics::gravity = {0, -9.81f, 0};
    Physics::Install();
    // Step and frame time are the same power of two, so adding them up never rounds and no frame
    // gets zero or two steps. Tests that expect the gravity of exactly one step rely on this.
    engine::Time::fixedDeltaTime = kDt;
    // Segments span 80 degrees but are placed every 90, which leaves 10-degree gaps. Segment k
    // covers 90k to 90k + 80, and all eight colliders share this one mesh.
    sector = std::make_shared<engine::Mesh>(engine::MeshBuilder::AnnularSector({1, 3, 0.4f, 0, 80, 0.25f}));
    tower = GameObject::Create("tower");
    towerBody = tower->AddComponent<Rigidbody>();
    towerBody->SetIsKinematic(true);
    for (int l = 0; l < 2; ++l) {
      GameObject* layer = GameObject::Create("layer" + std::to_string(l), tower->transform());
      layer->transform()->SetLocalPosition({0, -5.0f * l, 0});
      layers.push_back(layer);
      for (int k = 0; k < 4; ++k) {
        GameObject* seg = GameObject::Create("seg" + std::to_string(k), layer->transform());
        seg->SetTag(k == 2 ? "Fail" : "Untagged");
        seg->transform()->SetLocalRotation(Quaternion::Euler(0, 90.0f * k, 0));
        seg->AddComponent<MeshCollider>()->SetSharedMesh(sector);
        segs.push_back(seg);
      }
    }
    pickup = GameObject::Create("coin", layers[0]->transform());
    pickup->SetTag("coin");
    // Same angle and radius as the ball's start, so the ball falls through the coin before it
    // reaches the segment.
    pickup->transform()->SetLocalPosition(At(40, 2, 1.2f));
    GameObject* trigger = GameObject::Create("trigger", pickup->transform());
    trigger->SetTag("coin");
    auto* box = trigger->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    box->SetIsTrigger(true);

    ball = GameObject::Create("ball");
    ball->SetTag("mc");
    ball->transform()->SetPosition(At(40, 2, 3));
    ballBody = ball->AddComponent<Rigidbody>();
    ballShape = ball->AddComponent<SphereCollider>();
    ballShape->SetRadius(0.25f);
    probe = ball->AddComponent<Probe>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Physics::ResetWorld();
    // The step length is global; without this, later tests would inherit the 1/128 step.
    engine::Time::fixedDeltaTime = 1.0f / 120.0f;
  }

  static Vector3 At(float angleDeg, float radius, float y) {
    const float r = angleDeg * engine::Mathf::Deg2Rad;
    // The minus on z matches a positive turn about y, which carries +x towards -z. At(90k + 40, 2,
    // y) is therefore over the middle of segment k on an unturned tower.
    return {radius * std::cos(r), y, -radius * std::sin(r)};
  }
  // Runs frames until the probe has seen `n` collisions (or gives up).
  void FramesUntilCollisions(int n, int maxFrames = 400) {
    // The count runs from the start of the test, not from this call, so waiting for a second
    // landing takes n = 2. After 400 frames, about 3 seconds, it returns quietly, and a test that
    // needs the contact has to check the count itself.
    for (int i = 0; i < maxFrames && probe->Count("collision") < n; ++i) Engine::Tick(kDt);
  }

  std::shared_ptr<engine::Mesh> sector;
  GameObject *tower, *ball, *pickup;
  std::vector<GameObject*> layers, segs;
  Rigidbody *towerBody, *ballBody;
  SphereCollider* ballShape;
  Probe* probe;
};

TEST_F(PhysicsScene, SegmentsOfTheTowerAreOneBody) {
  // Layers, segments and the pickup have no Rigidbody of their own, so their colliders all belong
  // to the one on the root.
  EXPECT_EQ(Physics::world().BodyCount(), 2);  // tower and ball
  EXPECT_EQ(segs[3]->GetComponent<MeshCollider>()->attachedRigidbody(), towerBody);
  EXPECT_EQ(towerBody->attachedColliders().size(), 9u);  // eight segments and the pickup
  // The pickup's box collider is found among the layer's children.
  const auto boxes = layers[0]->GetComponentsInChildren<BoxCollider>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->gameObject()->transform()->parent()->gameObject(), pickup);
}

TEST_F(PhysicsScene, ContactNamesTheSegmentAndComesBeforeUpdate) {
  FramesUntilCollisions(1);
  ASSERT_EQ(probe->Count("collision"), 1);
  ASSERT_EQ(probe->Count("trigger"), 1);  // passed the coin on the way down
  const Collision& c = probe->lastCollision;
  EXPECT_EQ(c.gameObject, segs[0]);
  EXPECT_EQ(c.gameObject->tag(), "Untagged");
  EXPECT_EQ(c.transform->parent()->gameObject(), layers[0]);
  EXPECT_EQ(c.rigidbody, towerBody);
  EXPECT_EQ(c.collider, segs[0]->GetComponent<MeshCollider>());
  EXPECT_EQ(c.contact.thisCollider, ballShape);
  EXPECT_NEAR(c.contact.normal.y, 1.0f, 1e-3f);
  // The velocity is the other side's relative to the ball, hence positive. Falling from 3 to a
  // centre height of 0.45 (plate top 0.2 plus radius 0.25) gives about 7.1.
  EXPECT_GT(c.relativeVelocity.y, 5.0f);  // the segment came up at the falling ball
  // The contact's frame: delivered in the physics stage, before that frame's Update.
  const Seen* contact = nullptr;
  const Seen* trig = nullptr;
  for (const Seen& s : probe->seen) {
    if (s.what == "collision") contact = &s;
    if (s.what == "trigger") trig = &s;
  }
  EXPECT_EQ(trig->other.get(), pickup->transform()->GetChild(0)->gameObject());
  // Finds the entry by address, which holds because no frame has run since the pointer was taken
  // and the log has not grown.
  const auto next = std::find_if(probe->seen.begin(), probe->seen.end(), [&](const Seen& s) { return &s == contact; }) +
                    1;
  ASSERT_NE(next, probe->seen.end());
  EXPECT_EQ(next->what, "update");
  EXPECT_EQ(next->frame, contact->frame);
}

TEST_F(PhysicsScene, VelocitySetAfterTheFrameReplacesTheContactResult) {
  probe->kickOnContact = true;
  FramesUntilCollisions(1);
  // The step starts from the kick's 10 and takes off one step of gravity, 9.81 / 128, leaving
  // about 9.92.
  Engine::Tick(kDt);  // one step from the kick set in LateUpdate
  EXPECT_NEAR(ballBody->velocity().y, 10.0f - 9.81f * kDt, 1e-3f);
  EXPECT_NEAR(ballBody->velocity().x, 0.0f, 1e-4f);
  const float y = ball->transform()->position().y;
  Engine::Tick(kDt);
  EXPECT_GT(ball->transform()->position().y, y);  // the transform follows the body up
}

TEST_F(PhysicsScene, TurningTheTowerByItsTransformMovesTheSegments) {
  // Turned by -180 degrees, the ball at 40 degrees is over local angle 220: the fail segment.
  tower->transform()->SetLocalRotation(Quaternion::Euler(0, -180, 0));
  FramesUntilCollisions(1);
  ASSERT_EQ(probe->Count("collision"), 1);
  // Segment 2 spans 180 to 260 degrees, so 220 is its middle. Only the transform was turned; the
  // kinematic body had to follow it.
  EXPECT_EQ(probe->lastCollision.gameObject, segs[2]);
  EXPECT_EQ(probe->lastCollision.gameObject->tag(), "Fail");
}

TEST_F(PhysicsScene, KinematicBallIsStillAndUntouched) {
  ballBody->SetIsKinematic(true);
  // The plate's top is at 0.2, so the ball overlaps it the whole time. Two kinematic bodies still
  // report no contact, and the velocity set in each frame is dropped instead of moving the ball.
  ball->transform()->SetPosition(At(40, 2, 0.1f));  // inside segment 0
  for (int i = 0; i < 30; ++i) {
    ballBody->SetVelocity({0, 60, 0});
    Engine::Tick(kDt);
  }
  EXPECT_EQ(probe->Count("collision") + probe->Count("trigger"), 0);
  EXPECT_EQ(ballBody->velocity(), Vector3::zero());
  EXPECT_NEAR(ball->transform()->position().y, 0.1f, 1e-6f);
  // Alive again: it falls and lands.
  ballBody->SetIsKinematic(false);
  // Back above the plate, so that the contact counted below comes from a landing and not from the
  // overlap.
  ball->transform()->SetPosition(At(40, 2, 1.0f));
  FramesUntilCollisions(1);
  EXPECT_EQ(probe->Count("collision"), 1);
}

TEST_F(PhysicsScene, DisabledAndInactiveCollidersLeaveTheWorld) {
  segs[0]->GetComponent<MeshCollider>()->SetEnabled(false);
  const int before = Physics::colliderCount();
  FramesUntilCollisions(1);
  ASSERT_EQ(probe->Count("collision"), 1);
  // The list holds four segments per layer, so index 4 is segment 0 of layer 1, straight below the
  // disabled one.
  EXPECT_EQ(probe->lastCollision.gameObject, segs[4]);  // fell to the layer below
  EXPECT_EQ(Physics::colliderCount(), before);
  layers[1]->SetActive(false);
  // Deactivating a layer takes out the colliders of its four children at once, with no frame in
  // between.
  EXPECT_EQ(Physics::colliderCount(), before - 4);
  GameObject::Destroy(tower);
  // Destroy gets a frame to take effect before the counts are read.
  Engine::Tick(kDt);
  EXPECT_EQ(Physics::colliderCount(), 1);  // the ball's
  EXPECT_EQ(Physics::world().BodyCount(), 1);
}

TEST_F(PhysicsScene, PiecesMovedOffTheTowerBecomeStatic) {
  GameObject* pieces = GameObject::Create("wPlatforms");
  auto* collider = segs[1]->GetComponent<MeshCollider>();
  // No parent on the new path has a Rigidbody, so the collider loses its body but stays in the
  // world as a static one.
  segs[1]->transform()->SetParent(pieces->transform());
  Engine::Tick(kDt);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->inWorld());
  EXPECT_EQ(towerBody->attachedColliders().size(), 8u);
  // Removing the tower's body leaves its colliders as static ones.
  GameObject::Destroy(towerBody);
  // Only the component was destroyed; the tower object and its segments live on, and the ball must
  // still land on them.
  Engine::Tick(kDt);
  EXPECT_EQ(segs[0]->GetComponent<MeshCollider>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(segs[0]->GetComponent<MeshCollider>()->inWorld());
  FramesUntilCollisions(1);
  EXPECT_EQ(probe->lastCollision.gameObject, segs[0]);
  EXPECT_EQ(probe->lastCollision.rigidbody, nullptr);
}

TEST_F(PhysicsScene, ALayerMovedLongAfterItWasBuiltIsFollowedWithinAFewSteps) {
  ballBody->SetIsKinematic(true);  // out of the way while the tower sits still
  // Over two seconds in which nothing on the tower moves, so the layer is moved only after a long
  // rest.
  for (int i = 0; i < 300; ++i) Engine::Tick(kDt);
  layers[0]->transform()->SetLocalPosition({0, -2.0f, 0});  // game code moves a layer down
  // Sixteen frames, 0.125 s, are allowed for the colliders to catch up, so this does not promise
  // that they follow in the very next step.
  for (int i = 0; i < 16; ++i) Engine::Tick(kDt);
  ballBody->SetIsKinematic(false);
  ball->transform()->SetPosition(At(40, 2, -1.0f));  // above where layer 0 is now
  FramesUntilCollisions(1);
  ASSERT_EQ(probe->Count("collision"), 1);
  EXPECT_EQ(probe->lastCollision.gameObject, segs[0]);
  // The plate's top is 0.2 above the layer's origin, so a landing near -1.8 shows the new place.
  // Had the colliders stayed at 0, the ball, starting at -1, would have dropped to layer 1.
  EXPECT_NEAR(probe->lastCollision.contact.point.y, -2.0f + 0.2f, 0.05f);
}

TEST_F(PhysicsScene, ABodyAddedAfterItsCollidersTakesThemOver) {
  GameObject* late = GameObject::Create("late ball");
  late->transform()->SetPosition(At(200, 2, 2));
  auto* sphere = late->AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);  // static for now
  auto* body = late->AddComponent<Rigidbody>();
  EXPECT_EQ(sphere->attachedRigidbody(), body);
  // About 0.23 s of falling, roughly 0.27 m, which ends well above the plate.
  for (int i = 0; i < 30; ++i) Engine::Tick(kDt);
  EXPECT_LT(late->transform()->position().y, 2.0f);  // it falls
}

TEST_F(PhysicsScene, ACopiedLayerJoinsTheTower) {
  GameObject* copy = engine::Object::Instantiate(*layers[0], tower->transform());
  copy->transform()->SetLocalPosition({0, -10, 0});
  // Four segments and the pickup's box join at once, found through the parent given to
  // Instantiate.
  EXPECT_EQ(towerBody->attachedColliders().size(), 9u + 5u);
  const auto copies = copy->GetComponentsInChildren<MeshCollider>();
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_EQ(copies[0]->sharedMesh(), sector);
  EXPECT_NE(copies[0]->stableId(), segs[0]->GetComponent<MeshCollider>()->stableId());
  // Disabling the original segments opens the way down, so that the first thing the ball can land
  // on is the copy at -10.
  for (int l = 0; l < 2; ++l) {
    for (int k = 0; k < 4; ++k) segs[l * 4 + k]->GetComponent<MeshCollider>()->SetEnabled(false);
  }
  FramesUntilCollisions(1, 800);
  ASSERT_EQ(probe->Count("collision"), 1);
  EXPECT_EQ(probe->lastCollision.gameObject->transform()->parent()->gameObject(), copy);
}

TEST_F(PhysicsScene, BouncinessOfTheBallMaterialChangesAtRunTime) {
  auto mat = std::make_shared<engine::PhysicMaterial>();
  // Maximum takes the larger of the two bounciness values, so the ball's 0.9 counts whatever the
  // plate has.
  mat->bounceCombine = engine::PhysicMaterialCombine::Maximum;
  mat->bounciness = 0.9f;
  ballShape->SetSharedMaterial(mat);
  FramesUntilCollisions(1);
  Engine::Tick(kDt);
  // The ball lands at about 7.1, so a bounce of 0.9 sends it up at roughly 6.4, well over the
  // limit.
  EXPECT_GT(ballBody->velocity().y, 4.0f);
  // Changed in the shared material without assigning it again, so the second landing must pick up
  // the new value by itself.
  mat->bounciness = 0.0f;
  ball->transform()->SetPosition(At(40, 2, 3));
  ballBody->SetVelocity({});
  FramesUntilCollisions(2);
  Engine::Tick(kDt);
  EXPECT_LT(ballBody->velocity().y, 0.5f);
}

}  // namespace
