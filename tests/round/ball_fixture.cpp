/*
 * Builds a playable tower and ball for each test and drives it by hand. SetUp puts the engine, the
 * store, the profile and the static round state into a known condition, and TearDown undoes that.
 * Build creates tower, ball and camera, so it has to come before Play, AddPickup, TurnTower and
 * the height queries. Play then opens the round, and Frames or RunUntil moves the clock and the
 * engine together in steps of 1/60 s.
 */
#include "ball_fixture.h"

#include <cmath>

#include "ball/fx.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "support/tower_meshes.h"

using ringfall::round::BallController;

namespace balltest {
namespace {

// Layer i sits at y = -15 * i, so a tower of three layers has its finish layer at -45.
constexpr float kGap = 15.0f;

using ringfall::test_support::SectorMesh;

// An empty outline still yields a placed layer object, so a full gap keeps its index in the tower.
engine::GameObject* MakeLayer(engine::GameObject* root, const LayerSpec& outline, float y, const std::string& name) {
  engine::GameObject* layer = engine::GameObject::Create(name, root->transform());
  layer->transform()->SetLocalPosition({0.0f, y, 0.0f});
  static auto plate = engine::Material::Create("plate");
  for (const Seg& s : outline) {
    engine::GameObject* seg = engine::GameObject::Create("Segment", layer->transform());
    seg->SetTag(s.tag);
    // The start angle goes into the rotation, so the mesh depends on the span alone.
    seg->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, s.start, 0.0f));
    const engine::MeshHandle mesh = SectorMesh(s.span);
    seg->AddComponent<engine::MeshRenderer>(mesh, plate);
    seg->AddComponent<engine::MeshCollider>()->SetSharedMesh(engine::SharedMesh::ForCollider(mesh));
  }
  return layer;
}

}  // namespace

LayerSpec Solid() { return {{0.0f, 360.0f, "Untagged"}}; }
LayerSpec SafeThenGap() { return {{0.0f, 180.0f, "Untagged"}}; }
LayerSpec GapAll() { return {}; }
LayerSpec Deadly() { return {{0.0f, 360.0f, "Fail"}}; }

// Counts the calls so that tests can check them, and turns the tower back to angle 0, whichever
// layer is named.
void TestTower::Revive(int index) {
  (void)index;
  ++revives;
  if (root) root->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void BallTest::SetUp() {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Physics::Install();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(1);
  engine::Log::SetEchoEnabled(false);
  // A fatal failure here leaves SetUp early, and gtest then skips the test body.
  ASSERT_TRUE(engine::PlayerPrefs::Open(""));
  ringfall::profile::Current().RestoreDefaults();
  // The round state and devTools are static, so they would carry over into the next test.
  BallController::ResetRoundState();
  BallController::devTools = false;
}

void BallTest::TearDown() {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  engine::PlayerPrefs::Close();
  // The clock is a member of the fixture and dies with it, so the engine must let go of the
  // pointer.
  engine::Time::SetClock(nullptr);
  engine::Log::SetEchoEnabled(true);
}

void BallTest::Build(const std::vector<LayerSpec>& layers, float above) {
  engine::BuildScope build;
  tower = std::make_shared<TestTower>();
  tower->root = engine::GameObject::Create("Base");
  tower->root->transform()->SetPosition({0.0f, 0.0f, 4.0f});
  auto* rb = tower->root->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  for (size_t i = 0; i < layers.size(); ++i) {
    tower->layers.emplace_back(
        MakeLayer(tower->root, layers[i], -kGap * static_cast<float>(i), "Layer" + std::to_string(i)));
  }
  // The finish layer takes the index after the last described one: two layers put it at index 2, y
  // = -30.
  engine::GameObject* finish = MakeLayer(tower->root, {{0.0f, 360.0f, "Finish"}},
                                         -kGap * static_cast<float>(layers.size()), "Finish");
  finish->SetTag("Finish");
  tower->layers.emplace_back(finish);
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // With the default above of 6 the ball starts at y = 8.408. Tower and camera object must exist
  // by now, since both are passed in.
  const ringfall::round::BallScene scene = ringfall::round::BuildBallScene(tower, {0.0f, 1.5f + 0.908f + above, -4.0f},
                                                                           cameraObject);
  ball = scene.ball;
  camera = scene.camera;
}

// The index may also name the finish layer but is not checked. Index 1 with the default height
// gives y = -15 + 5 = -10. The returned object is the parent, whose active flag tests watch.
engine::GameObject* BallTest::AddPickup(int index, const std::string& tag, float heightAboveLayer) {
  engine::BuildScope build;
  engine::GameObject* layer = tower->layers[static_cast<size_t>(index)].get();
  engine::GameObject* pickup = engine::GameObject::Create(tag, layer->transform());
  pickup->SetTag(tag);
  pickup->transform()->SetPosition({0.0f, layer->transform()->position().y + heightAboveLayer, -4.0f});
  engine::GameObject* trigger = engine::GameObject::Create(tag + " trigger", pickup->transform());
  trigger->SetTag(tag);
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetSize({2.0f, 2.0f, 2.0f});
  box->SetIsTrigger(true);
  return pickup;
}

void BallTest::Play() {
  BallController::roundState.state = BallController::PlayState::Playing;
  ball->isGameStarted = true;
  ball->isActive = true;
  ball->motion.startKick = true;
  BallController::roundState.startTime = BallController::Now();
}

// Sets an absolute angle: calling it twice with 90 leaves the tower at 90.
void BallTest::TurnTower(float degrees) {
  tower->root->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, degrees, 0.0f));
}

void BallTest::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the tick, by the same step, so code reading the time and code summing
    // deltas agree.
    clock.Advance(1.0 / 60.0);
    engine::Engine::Tick(1.0f / 60.0f);
  }
}

// The condition is tested before each tick, so one that already holds costs no frames. The default
// of 600 frames is 10 s.
bool BallTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  // Catches a condition that came true on the very last tick.
  return done();
}

float BallTest::BallY() const { return ball->transform()->position().y; }

float BallTest::LayerY(int index) const { return tower->layers[static_cast<size_t>(index)]->transform()->position().y; }

int BallTest::Sounds(const engine::Ref<engine::GameObject>& sound) const {
  const ballfx::FxState* s = ballfx::State(sound.get());
  // An object without an effect state counts as never played.
  return s ? s->plays : 0;
}

}  // namespace balltest
