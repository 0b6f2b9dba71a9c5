/*
 * Builds particle systems in code, runs whole frames of 0.25 s and compares particle counts,
 * particle state and draw lists with values worked out by hand. A test fills in the modules,
 * starts the system with Play or by activating its object, and then births particles through the
 * rate, through bursts or directly with Emit. Expected counts rest on the order within a frame:
 * living particles age and die first, then new ones are added. Random numbers and the time scale
 * are global, so tests that depend on them set them explicitly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../scene_fixture.h"
#include "engine/particles/particles.h"

namespace enginetest {
namespace {

using namespace engine;

class ParticlesTest : public EngineTest {
 protected:
  // Switching playOnAwake off leaves the start to the test, which can fill in the modules before
  // it calls Play.
  ParticleSystem* MakeSystem(const char* name = "fx", Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    return ps;
  }
};

TEST_F(ParticlesTest, TheRateAndBurstsBirthParticlesThatLiveTheirLifetime) {
  ParticleSystem* ps = MakeSystem();
  ps->main.duration = 1.0f;
  ps->main.loop = false;
  ps->main.startLifetime = 0.5f;
  ps->emission.rateOverTime = 8.0f;
  // The fields are time, count, cycles and interval, so the second burst births 3 at 0.5 and 3
  // more at 0.75.
  ps->emission.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 2, 0.25f}};
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    counts.push_back(ps->particleCount());
  }
  // Each frame ages what is there, then adds two from the rate. Frame 1: and
  // the burst at 0. Frame 3: the first frame's die; the burst at 0.5. Frame
  // 4: its second cycle at 0.75. Then the one-second cycle is over.
  EXPECT_EQ(counts, (std::vector<int>{7, 9, 7, 10, 5, 0, 0, 0}));
  // Nobody called Stop: a system that doesn't loop ends by itself once its duration is over and
  // its last particle has died.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticlesTest, ParticlesMoveWithSpeedAndGravityAndChangeOverTheirLife) {
  ParticleSystem* ps = MakeSystem();
  ps->transform()->SetPosition({0, 10, 0});
  ps->main.simulationSpace = SimulationSpace::World;
  ps->main.startSpeed = 4.0f;
  ps->main.startLifetime = 1.0f;
  ps->main.startColor = Color(1, 0, 0, 1);
  ps->main.gravityModifier = 1.0f;
  ps->shape.shape = ShapeModule::Shape::Point;
  // No rate, so the one particle from Emit is all there is to check.
  ps->emission.rateOverTime = 0.0f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
  ps->Play();
  ps->Emit(1);
  Frames(2);  // 0.5 s, two steps of 0.25 s
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.position.z, 2.0f);  // along +z
  // Gravity adds 9.81 * 0.25 in each of the two steps, about -4.9 in all. The height below is only
  // compared with the start, as the exact drop depends on how a step is integrated.
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
  EXPECT_LT(p.position.y, 10.0f);
  // At 0.5 s of a 1 s life, the gradient's alpha and the size curve are both halfway from 1 to 0.
  // Red is 1 in the start colour and along the whole gradient, so it stays 1.
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  EXPECT_FLOAT_EQ(p.color.r, 1.0f);
  EXPECT_FLOAT_EQ(p.size, 0.5f);
}

TEST_F(ParticlesTest, LocalParticlesFollowTheirSystemAndAreDrawnInWorldSpace) {
  ParticleSystem* ps = MakeSystem();
  ps->texture = "spark";
  ps->shape.shape = ShapeModule::Shape::Point;
  // Without speed and from a point, the particles stay at the system's own origin, so their world
  // position is simply the transform's.
  ps->main.startSpeed = 0.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->Play();
  ps->Emit(3);
  ps->transform()->SetPosition({5, 0, 0});
  ParticleSystem* other = MakeSystem("other");
  other->Play();
  other->Emit(1);
  ParticleDrawList list;
  ParticleSystem::CollectDrawList(list);
  ASSERT_EQ(list.quads.size(), 4u);
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.TextureOf(list.batches[0]), "spark");
  EXPECT_EQ(list.batches[0].count, 3u);
  EXPECT_EQ(list.quads[0].position, (Vector3{5, 0, 0}));
  // Inactive systems draw nothing.
  ps->gameObject()->SetActive(false);
  // The same list is passed again and ends with one quad, so collecting replaces the old contents;
  // appending would give five.
  ParticleSystem::CollectDrawList(list);
  EXPECT_EQ(list.quads.size(), 1u);
}

TEST_F(ParticlesTest, StopLetsParticlesDieClearRemovesThemAndChildrenFollow) {
  ParticleSystem* parent = MakeSystem("parent");
  ParticleSystem* child = MakeSystem("child", parent->transform());
  for (ParticleSystem* ps : {parent, child}) {
    ps->main.startLifetime = 1.0f;
    // One particle per 0.25 s frame, each living four frames.
    ps->emission.rateOverTime = 4.0f;
  }
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Frames(2);
  EXPECT_EQ(child->particleCount(), 2);
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  EXPECT_TRUE(parent->IsAlive());
  // The particle born in frame 1 dies in frame 5 and the one from frame 2 in frame 6. Five frames
  // have run after this, so one is left, and the next frame ends it.
  Frames(3);
  EXPECT_EQ(child->particleCount(), 1);
  EXPECT_TRUE(parent->IsAlive());
  Frames(1);
  EXPECT_FALSE(parent->IsAlive());
  parent->Play();
  Frames(1);
  parent->Clear();
  EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
  // Takes effect at once: no frame runs before the checks, whereas a plain Stop leaves the system
  // alive until its particles have died.
  parent->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_TRUE(child->isStopped());
  // False leaves the children out; the default used above starts them too.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticlesTest, TheLongestDurationCountsActiveChildrenOnly) {
  ParticleSystem* root = MakeSystem("root");
  root->main.duration = 1.0f;
  ParticleSystem* a = MakeSystem("a", root->transform());
  a->main.duration = 2.5f;
  ParticleSystem* b = MakeSystem("b", a->transform());
  b->main.duration = 4.0f;
  // The 4 seconds belong to a grandchild, so the search goes below direct children.
  EXPECT_EQ(root->DurationWithChildren(), 4.0f);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(ParticleSystem::LongestDuration(*root->gameObject()), 2.5f);
  GameObject* empty = GameObject::Create("empty");
  EXPECT_EQ(ParticleSystem::LongestDuration(*empty), 0.0f);
}

TEST_F(ParticlesTest, PlayOnAwakeStopActionsAndPausing) {
  GameObject* go = GameObject::Create("splash");
  // The object is inactive while the component is added and filled in, so activating it starts the
  // system with these settings and not the defaults.
  go->SetActive(false);
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  ps->main.duration = 0.25f;
  ps->main.loop = false;
  ps->main.startLifetime = 0.25f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 4, 1, 0.01f}};
  ps->main.stopAction = StopAction::Destroy;
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Ref<GameObject> ref(go);
  // Paused before its first frame, the system holds back even the burst at time 0, which then
  // comes in the first frame after Play.
  ps->Pause();
  Frames(4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 4);
  // After this the object is destroyed and ps dangles, so only the Ref may be asked.
  Frames(2);
  EXPECT_FALSE(ref);  // finished and destroyed itself
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
  auto run = [this](uint64_t seed) {
    Random::Seed(seed);
    ParticleSystem* ps = MakeSystem();
    ps->shape.shape = ShapeModule::Shape::Sphere;
    ps->main.startSpeed = MinMax(1.0f, 5.0f);
    ps->main.startSize = MinMax(0.5f, 1.5f);
    ps->main.startColor = Color(1, 0, 0);
    ps->main.startColor2 = Color(0, 0, 1);
    ps->main.randomBetweenColors = true;
    // Ten births a frame over four frames make 40 particles, and three values from each make the
    // 120 expected below.
    ps->emission.rateOverTime = 40.0f;
    ps->Play();
    Frames(4);
    std::vector<float> out;
    for (const Particle& p : ps->particles()) {
      out.push_back(p.position.x);
      out.push_back(p.size);
      out.push_back(p.color.b);
    }
    // Removed at once, so the next run has only its own system to step.
    Object::DestroyImmediate(ps->gameObject());
    return out;
  };
  const auto a = run(7);
  EXPECT_EQ(a.size(), 120u);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
}

TEST_F(ParticlesTest, ParticlesStopWithTheGameClockAndRespectTheCap) {
  ParticleSystem* ps = MakeSystem();
  ps->main.maxParticles = 5;
  ps->emission.rateOverTime = 100.0f;
  ps->Play();
  Time::timeScale = 0.0f;
  Frames(4);
  EXPECT_EQ(ps->particleCount(), 0);
  Time::timeScale = 1.0f;
  // A quarter second at this rate would birth 25; the cap leaves 5.
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->main.maxParticles = -3;
  // A negative cap leaves no room, so Emit adds nothing, yet the five already alive are kept.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 5);
}

}  // namespace
}  // namespace enginetest
