/*
 * These tests cover two kinds of scene singleton. SingletonManager, used by Ball, finds an active
 * instance in the current scene and yields null when there is none. SingletonComponent, used by
 * AdManager, creates its object on demand, survives scene loads and removes duplicates of itself.
 * Registered scene builders recreate objects on each load, which lets the tests tell an old
 * instance from a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/scene/scene.h"
#include "platform/platform.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using ringfall::platform::SingletonManager;

using engine::GameObject;
using engine::LogType;
using engine::Object;

class SingletonsTest : public PlatformTest {};

// --- SingletonManager

struct Ball : SingletonManager<Ball> {
  int id = 0;
};

TEST_F(SingletonsTest, SceneSingletonIsLookedUpAfreshAfterAReload) {
  int built = 0;
  // The builder numbers its balls, so the id tells which load made the ball: 1 for the first, 2
  // after the reload.
  engine::SceneManager::RegisterScene("Game",
                                      [&built] { GameObject::Create("ball")->AddComponent<Ball>()->id = ++built; });
  EXPECT_EQ(Ball::Instance(), nullptr);
  engine::SceneManager::LoadSceneNow("Game");
  ASSERT_NE(Ball::Instance(), nullptr);
  EXPECT_EQ(Ball::Instance()->id, 1);
  engine::SceneManager::LoadScene("Game");
  // LoadScene takes effect in a later frame, unlike LoadSceneNow, so the reload needs this step.
  Frames(1);
  ASSERT_NE(Ball::Instance(), nullptr);  // never the destroyed first ball
  EXPECT_EQ(Ball::Instance()->id, 2);
}

TEST_F(SingletonsTest, SceneSingletonSkipsInactiveObjects) {
  GameObject* go = GameObject::Create("ball");
  go->AddComponent<Ball>();
  go->SetActive(false);
  EXPECT_EQ(Ball::Instance(), nullptr);
  go->SetActive(true);
  EXPECT_EQ(Ball::Instance(), go->GetComponent<Ball>());
}

// --- SingletonComponent

struct AdManager : ringfall::platform::SingletonComponent<AdManager> {
  // Gives the name of the object created on demand and the name in its log line.
  static constexpr const char* TypeName() { return "AdManager"; }
  int validAwakes = 0;
  // Counts the awakes of an accepted instance; a duplicate does not get this call.
  void AwakeValidly() override { ++validAwakes; }
};

TEST_F(SingletonsTest, SecondSingletonComponentDestroysItself) {
  auto* first = GameObject::Create("a")->AddComponent<AdManager>();
  GameObject* other = GameObject::Create("b");
  auto* second = other->AddComponent<AdManager>();
  // A Ref turns false once its component is destroyed, whereas the raw pointer must not be used
  // after the next frame.
  engine::Ref<AdManager> secondRef(second);
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(first->validAwakes, 1);
  EXPECT_EQ(second->validAwakes, 0);
  // The duplicate is still there right after AddComponent, so its counter can be read above; it is
  // gone after this frame.
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_NE(engine::Scene::Find("b"), nullptr);  // only the component goes
  EXPECT_EQ(AdManager::Instance(), first);
}

TEST_F(SingletonsTest, SingletonComponentIsCreatedOnDemandAndSurvivesReloads) {
  engine::LogCapture log;
  engine::SceneManager::RegisterScene("Game", [] { GameObject::Create("level"); });
  engine::SceneManager::LoadSceneNow("Game");
  EXPECT_FALSE(AdManager::IsInstantiated());
  AdManager* ad = AdManager::Instance();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(AdManager::IsInstantiated());
  // The object made on demand is named after the type.
  EXPECT_EQ(ad->gameObject()->name(), "AdManager");
  EXPECT_EQ(ad->validAwakes, 1);
  EXPECT_EQ(log.Count(LogType::Info, "Create singleton object: AdManager"), 1);
  engine::SceneManager::LoadScene("Game");
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), ad);
  // Still 1: the reload kept the same component and did not wake it again.
  EXPECT_EQ(ad->validAwakes, 1);
}

TEST_F(SingletonsTest, SingletonComponentFoundInTheSceneIsKeptAcrossLoads) {
  engine::SceneManager::RegisterScene("Game", [] { GameObject::Create("ads")->AddComponent<AdManager>(); });
  engine::SceneManager::LoadSceneNow("Game");
  AdManager* ad = AdManager::Instance();
  engine::SceneManager::LoadScene("Game");
  Frames(1);  // the rebuilt scene's AdManager is a duplicate and goes
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), ad);
  // Counts instances in the scene, because Instance() alone would not reveal a leftover duplicate.
  EXPECT_EQ(engine::Scene::FindObjectsOfType<AdManager>().size(), 1u);
}

}  // namespace
}  // namespace platformtest
