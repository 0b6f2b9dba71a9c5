// One physics step of a 60-layer turning tower with a bouncing ball, through
// the scene components as the game uses them, and through the world alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

// Both benchmarks build the same tower, 60 layers of 10 segments or 600 mesh shapes on one
// kinematic body, with a dynamic ball above it. Each pass turns the tower, makes one step of 1/120
// s and sends the ball up again at speed 30 after a contact. The first works through game objects,
// with Bouncer carrying the contact from the collision callback to the velocity change. The second
// drives a PhysicsWorld by body ids, so comparing the two shows what the component layer adds.
constexpr int kLayers = 60;
constexpr int kSegments = 10;
constexpr float kDt = 1.0f / 120.0f;

// Kicks the ball back up whenever it lands, as the ball controller does.
class Bouncer : public engine::Component {
 public:
  // The callback only sets a flag and leaves the velocity to LateUpdate, after the step. Several
  // contacts in one step therefore give a single kick.
  void OnCollisionEnter(const engine::Collision&) override { kick = true; }
  void LateUpdate() override {
    if (kick) GetComponent<engine::Rigidbody>()->SetVelocity({0, 30, 0});
    kick = false;
  }
  bool kick = false;
};

void BM_TowerStepComponents(benchmark::State& state) {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  auto sector = std::make_shared<engine::Mesh>(engine::MeshBuilder::AnnularSector({1, 3, 0.5f, 0, 30, 0.25f}));
  engine::GameObject* tower = engine::GameObject::Create("tower");
  // A kinematic body follows the pose it is given and is not pushed by the ball, so the tower's
  // angle depends on the loop alone.
  tower->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  for (int l = 0; l < kLayers; ++l) {
    engine::GameObject* layer = engine::GameObject::Create("layer", tower->transform());
    layer->transform()->SetLocalPosition({0, -15.0f * l, 0});
    layer->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 37.0f * l, 0));
    for (int k = 0; k < kSegments; ++k) {
      engine::GameObject* seg = engine::GameObject::Create("seg", layer->transform());
      // Ten segments 36 degrees apart go once round the layer. They are children of the layer, and
      // the layer of the tower, so turning the tower's transform carries them all.
      seg->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 36.0f * k, 0));
      seg->AddComponent<engine::MeshCollider>()->SetSharedMesh(sector);
    }
  }
  engine::GameObject* ball = engine::GameObject::Create("ball");
  ball->transform()->SetPosition({2, 3, -0.3f});
  ball->AddComponent<engine::Rigidbody>();
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* bouncer = ball->AddComponent<Bouncer>();
  float angle = 0.0f;
  int64_t contacts = 0;
  for (auto _ : state) {
    // Half a degree per step of 1/120 s makes 60 degrees per second.
    angle += 0.5f;
    tower->transform()->SetLocalRotation(engine::Quaternion::Euler(0, angle, 0));
    engine::Physics::Simulate(kDt);
    // The count must come before LateUpdate, which clears the flag. LateUpdate is called by hand
    // because no engine frame runs in this loop.
    if (bouncer->kick) ++contacts;
    bouncer->LateUpdate();
  }
  state.counters["contacts"] = static_cast<double>(contacts);
  // The final height tells how far the ball has fallen: layers are 15 apart, so a value near -30
  // means the layer with index 2.
  state.counters["ball_y"] = ball->transform()->position().y;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
}
BENCHMARK(BM_TowerStepComponents);

void BM_TowerStepWorld(benchmark::State& state) {
  engine::PhysicsWorld world;
  auto sector = std::make_shared<engine::Mesh>(engine::MeshBuilder::AnnularSector({1, 3, 0.5f, 0, 30, 0.25f}));
  engine::BodyDesc td;
  td.type = engine::BodyType::Kinematic;
  const engine::BodyId tower = world.CreateBody(td);
  for (int l = 0; l < kLayers; ++l) {
    for (int k = 0; k < kSegments; ++k) {
      engine::ShapeDesc s;
      s.kind = engine::ShapeKind::Mesh;
      s.mesh = sector;
      // Both turns are about the y axis, so the layer's and the segment's angles can simply be
      // added. Layer 2, segment 3 gives 74 + 108 = 182 degrees at height -30.
      world.AddShape(tower, s, {{0, -15.0f * l, 0}, engine::Quaternion::Euler(0, 37.0f * l + 36.0f * k, 0)});
    }
  }
  engine::BodyDesc bd;
  bd.type = engine::BodyType::Dynamic;
  bd.pose.position = {2, 3, -0.3f};
  const engine::BodyId ball = world.CreateBody(bd);
  world.AddShape(ball, engine::ShapeDesc{});
  float angle = 0.0f;
  int64_t contacts = 0;
  for (auto _ : state) {
    angle += 0.5f;
    world.SetBodyPose(tower, {{}, engine::Quaternion::Euler(0, angle, 0)});
    world.Step(kDt);
    // This counts every step that has a contact, while the component version counts collision
    // enters, so the two counters need not agree.
    if (!world.Contacts().empty()) {
      ++contacts;
      world.SetVelocity(ball, {0, 30, 0});
    }
  }
  state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_TowerStepWorld);

}  // namespace
