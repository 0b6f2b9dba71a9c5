// One physics step of a 60-layer turning tower with a bouncing ball, through
// the scene components as the game uses them, and through the world alone.
// The tower has the game's sizes (plates 2.5 to 10 from the axis, 3 thick,
// layers 18 apart, a gap in each) and the ball the game's radius, gravity,
// drag and bounce speed, so it bounces a few units over the top plates as in
// play rather than high above the tower.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "round/ball_scene.h"
#include "tower/ring_geometry.h"

namespace {

constexpr int kLayers = 60;
constexpr int kSegments = 10;  // plates of 30 degrees, then a 60-degree gap
constexpr float kSegmentSpan = 30.0f;
constexpr float kLayerGap = 18.0f;
constexpr float kDt = 1.0f / 120.0f;
constexpr float kBallRadius = 0.5f * ball::kBallScale;
// The ball over the middle of the top layer's plates (150 degrees), at its path radius.
constexpr engine::Vector3 kBallStart{-ringfall::tower::kBallPathRadius * 0.8660254f, 4.0f,
                                     -ringfall::tower::kBallPathRadius * 0.5f};

engine::Mesh PlateMesh() {
  engine::SectorSpec outline;
  outline.innerRadius = ringfall::tower::kRingInnerRadius;
  outline.outerRadius = ringfall::tower::kRingOuterRadius;
  outline.thickness = ringfall::tower::kRingThickness;
  outline.span = kSegmentSpan;
  outline.segmentsPerDegree = ringfall::tower::kRingSegmentsPerDegree;
  return engine::MeshBuilder::AnnularSector(outline);
}

// Turns back and forth by 15 degrees, so the ball stays over the top layer's plates.
float TowerAngle(float angle) { return 15.0f * std::sin(angle * 0.01f); }

// Kicks the ball back up whenever it lands, as the ball controller does.
class Bouncer : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision&) override { kick = true; }
  void LateUpdate() override {
    if (kick) GetComponent<engine::Rigidbody>()->SetVelocity({0, ball::kBounceSpeed, 0});
    kick = false;
  }
  bool kick = false;
};

void BM_TowerStepComponents(benchmark::State& state) {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Physics::gravity = {0.0f, ball::kGravity, 0.0f};
  engine::Physics::Install();
  auto sector = std::make_shared<engine::Mesh>(PlateMesh());
  engine::GameObject* tower = engine::GameObject::Create("tower");
  tower->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  for (int l = 0; l < kLayers; ++l) {
    engine::GameObject* layer = engine::GameObject::Create("layer", tower->transform());
    layer->transform()->SetLocalPosition({0, -kLayerGap * l, 0});
    layer->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 37.0f * l, 0));
    for (int k = 0; k < kSegments; ++k) {
      engine::GameObject* seg = engine::GameObject::Create("seg", layer->transform());
      seg->transform()->SetLocalRotation(engine::Quaternion::Euler(0, kSegmentSpan * k, 0));
      seg->AddComponent<engine::MeshCollider>()->SetSharedMesh(sector);
    }
  }
  engine::GameObject* ball = engine::GameObject::Create("ball");
  ball->transform()->SetPosition(kBallStart);
  ball->AddComponent<engine::Rigidbody>()->SetDrag(ball::kStartDrag);
  ball->AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
  auto* bouncer = ball->AddComponent<Bouncer>();
  float angle = 0.0f;
  int64_t contacts = 0;
  for (auto _ : state) {
    angle += 0.5f;
    tower->transform()->SetLocalRotation(engine::Quaternion::Euler(0, TowerAngle(angle), 0));
    engine::Physics::Simulate(kDt);
    if (bouncer->kick) ++contacts;
    bouncer->LateUpdate();
  }
  state.counters["contacts"] = static_cast<double>(contacts);
  state.counters["ball_y"] = ball->transform()->position().y;
  state.counters["steps_per_contact"] = contacts
                                            ? static_cast<double>(state.iterations()) / static_cast<double>(contacts)
                                            : 0.0;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
}
BENCHMARK(BM_TowerStepComponents);

void BM_TowerStepWorld(benchmark::State& state) {
  engine::PhysicsWorld world;
  world.SetGravity({0.0f, ball::kGravity, 0.0f});
  auto sector = std::make_shared<engine::Mesh>(PlateMesh());
  engine::BodyDesc td;
  td.type = engine::BodyType::Kinematic;
  const engine::BodyId tower = world.CreateBody(td);
  for (int l = 0; l < kLayers; ++l) {
    for (int k = 0; k < kSegments; ++k) {
      engine::ShapeDesc s;
      s.kind = engine::ShapeKind::Mesh;
      s.mesh = sector;
      world.AddShape(tower, s, {{0, -kLayerGap * l, 0}, engine::Quaternion::Euler(0, 37.0f * l + kSegmentSpan * k, 0)});
    }
  }
  engine::BodyDesc bd;
  bd.type = engine::BodyType::Dynamic;
  bd.pose.position = kBallStart;
  bd.drag = ball::kStartDrag;
  const engine::BodyId ball = world.CreateBody(bd);
  engine::ShapeDesc sphere;
  sphere.radius = kBallRadius;
  world.AddShape(ball, sphere);
  float angle = 0.0f;
  int64_t contacts = 0;
  for (auto _ : state) {
    angle += 0.5f;
    world.SetBodyPose(tower, {{}, engine::Quaternion::Euler(0, TowerAngle(angle), 0)});
    world.Step(kDt);
    if (!world.Contacts().empty()) {
      ++contacts;
      world.SetVelocity(ball, {0, ball::kBounceSpeed, 0});
    }
  }
  state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_TowerStepWorld);

}  // namespace
