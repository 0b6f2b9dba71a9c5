/*
 * Pins down how each kind of single instance is found, created, kept and refused. Small derived
 * types stand on each base, and the tests compare pointers and counters across scene loads, frames
 * and shutdown. The bases differ in where the object comes from: only the scene, a registered
 * template, a new object made on demand, or a plain object outside the scene. LoadSceneNow is used
 * where the scene is needed at once, while LoadScene is followed by a frame before anything is
 * checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/scene/scene.h"
#include "platform/platform.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Object;

class SingletonsTest : public PlatformTest {};

// --- SingletonManager

struct Ball : SingletonManager<Ball> {
  // Set from the build count, so a ball from a reloaded scene can be told from the first.
  int id = 0;
};

TEST_F(SingletonsTest, SceneSingletonIsLookedUpAfreshAfterAReload) {
  int built = 0;
  // The builder runs once per load, so id is 1 after the first load and 2 after the second. It
  // refers to a local of this test; ClearScenes in TearDown drops it before another test can load
  // the scene.
  engine::SceneManager::RegisterScene("Game", [&built] {
    GameObject::Create("ball")->AddComponent<Ball>()->id = ++built;
  });
  EXPECT_EQ(Ball::Instance(), nullptr);
  engine::SceneManager::LoadSceneNow("Game");
  ASSERT_NE(Ball::Instance(), nullptr);
  EXPECT_EQ(Ball::Instance()->id, 1);
  engine::SceneManager::LoadScene("Game");
  Frames(1);
  ASSERT_NE(Ball::Instance(), nullptr);  // never the destroyed first ball
  EXPECT_EQ(Ball::Instance()->id, 2);
}

TEST_F(SingletonsTest, SceneSingletonSkipsInactiveObjects) {
  GameObject* go = GameObject::Create("ball");
  go->AddComponent<Ball>();
  go->SetActive(false);
  // An inactive ball counts as absent, and no replacement is made for it.
  EXPECT_EQ(Ball::Instance(), nullptr);
  go->SetActive(true);
  EXPECT_EQ(Ball::Instance(), go->GetComponent<Ball>());
}

// --- GlobalObject

struct TextManager : GlobalObject<TextManager> {
  // The templates in the tests below are registered under this same text, which is how GetInstance
  // finds them.
  static constexpr const char* TypeName() { return "TextManager"; }
  int awakeCount = 0;
  TextManager* seenInAwake = nullptr;
  void Awake() override {
    ++awakeCount;
    // Were the instance stored only after Awake, this nested call would find none held. The test
    // checks both the pointer seen here and that Awake ran once.
    seenInAwake = GetInstance();  // the instance is already held when Awake runs
  }
};

TEST_F(SingletonsTest, GlobalObjectWithoutTemplateLogsOnEveryCall) {
  engine::LogCapture log;
  // A failed lookup is not remembered: both calls search again, and each logs one error that
  // contains both texts checked below.
  EXPECT_EQ(TextManager::GetInstance(), nullptr);
  EXPECT_EQ(TextManager::GetInstance(), nullptr);
  EXPECT_EQ(log.Count(LogType::Error, "TextManager"), 2);
  EXPECT_EQ(log.Count(LogType::Error, "not found"), 2);
  // The failed calls must not leave an empty holder object behind.
  EXPECT_EQ(engine::Scene::Find("GameManagers"), nullptr);
}

TEST_F(SingletonsTest, GlobalObjectTemplateWithoutTheComponentIsNotFound) {
  engine::LogCapture log;
  // The template exists but adds no component, so a copy can be made and still be of no use.
  engine::Templates::Register("TextManager", [](GameObject&) {});
  EXPECT_EQ(TextManager::GetInstance(), nullptr);
  EXPECT_EQ(log.Count(LogType::Error, "not found"), 1);
  EXPECT_EQ(engine::Scene::objectCount(), 0);  // the useless copy is gone
}

TEST_F(SingletonsTest, GlobalObjectIsMadeOnceUnderAPersistentHolder) {
  engine::Templates::Register("TextManager", [](GameObject& root) { root.AddComponent<TextManager>(); });
  engine::SceneManager::RegisterScene("Game", [] { GameObject::Create("level"); });
  engine::SceneManager::LoadSceneNow("Game");
  TextManager* tm = TextManager::GetInstance();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->awakeCount, 1);
  EXPECT_EQ(tm->seenInAwake, tm);
  EXPECT_EQ(tm->transform()->parent()->gameObject()->name(), "GameManagers");
  // The reload replaces the scene's own objects; the manager survives because its parent holder is
  // persistent, so the same pointer comes back.
  engine::SceneManager::LoadScene("Game");
  Frames(1);
  EXPECT_EQ(TextManager::GetInstance(), tm);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<TextManager>().size(), 1u);
}

// --- SingletonComponent

struct AdManager : OrvoGames::Singleton::SingletonComponent<AdManager> {
  static constexpr const char* TypeName() { return "AdManager"; }
  // Counts AwakeValidly, which runs for the accepted instance and not for a duplicate.
  int validAwakes = 0;
  void AwakeValidly() override { ++validAwakes; }
};

TEST_F(SingletonsTest, SecondSingletonComponentDestroysItself) {
  auto* first = GameObject::Create("a")->AddComponent<AdManager>();
  GameObject* other = GameObject::Create("b");
  auto* second = other->AddComponent<AdManager>();
  // The Ref turns false once the component is destroyed, while the raw pointer would dangle. That
  // is why second is read only before the frame below, in which the removal takes effect.
  engine::Ref<AdManager> secondRef(second);
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(first->validAwakes, 1);
  EXPECT_EQ(second->validAwakes, 0);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_NE(engine::Scene::Find("b"), nullptr);  // only the component goes
  EXPECT_EQ(AdManager::Instance(), first);
}

TEST_F(SingletonsTest, SingletonComponentIsCreatedOnDemandAndSurvivesReloads) {
  engine::LogCapture log;
  engine::SceneManager::RegisterScene("Game", [] { GameObject::Create("level"); });
  engine::SceneManager::LoadSceneNow("Game");
  // IsInstantiated only asks; it is the Instance call below that creates the object.
  EXPECT_FALSE(AdManager::IsInstantiated());
  AdManager* ad = AdManager::Instance();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(AdManager::IsInstantiated());
  EXPECT_EQ(ad->gameObject()->name(), "AdManager");
  EXPECT_EQ(ad->validAwakes, 1);
  EXPECT_EQ(log.Count(LogType::Info, "Create singleton object: AdManager"), 1);
  engine::SceneManager::LoadScene("Game");
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), ad);
  EXPECT_EQ(ad->validAwakes, 1);
}

TEST_F(SingletonsTest, SingletonComponentFoundInTheSceneIsKeptAcrossLoads) {
  // Every load builds another AdManager, so after the reload the kept one meets a newcomer. The
  // older one has to win, or pointers held by callers would go stale.
  engine::SceneManager::RegisterScene("Game", [] { GameObject::Create("ads")->AddComponent<AdManager>(); });
  engine::SceneManager::LoadSceneNow("Game");
  AdManager* ad = AdManager::Instance();
  engine::SceneManager::LoadScene("Game");
  Frames(1);  // the rebuilt scene's AdManager is a duplicate and goes
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), ad);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<AdManager>().size(), 1u);
}

// --- GuardedSingletonComponent

struct Transport : orvo::GuardedSingletonComponent<Transport> {
  static constexpr const char* TypeName() { return "Transport"; }
  // This name, not TypeName, appears in the created object's name and in the log messages the
  // tests compare.
  static constexpr const char* FullTypeName() { return "orvo.Transport"; }
};

TEST_F(SingletonsTest, GuardedSingletonIsCreatedUnderItsFullName) {
  Transport* t = Transport::Instance();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->gameObject()->name(), "(singleton) orvo.Transport");
  EXPECT_TRUE(t->gameObject()->isPersistent());
  EXPECT_EQ(Transport::Instance(), t);
}

TEST_F(SingletonsTest, GuardedSingletonWithTwoInTheSceneLogsTheExactError) {
  engine::LogCapture log;
  // Both objects exist before the first Instance call. It reports the error but still returns a
  // usable instance, the one made first.
  auto* a = GameObject::Create("a")->AddComponent<Transport>();
  GameObject::Create("b")->AddComponent<Transport>();
  EXPECT_EQ(Transport::Instance(), a);
  EXPECT_TRUE(log.Contains(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
      "might fix it."));
}

TEST_F(SingletonsTest, GuardedSingletonAfterTheEndOfTheRunReturnsNull) {
  engine::LogCapture log;
  // An instance is made first so that the shutdown has one to destroy.
  ASSERT_NE(Transport::Instance(), nullptr);
  engine::Engine::Shutdown();
  // Both calls must give null and create nothing; each logs its own warning, hence the count of 2.
  EXPECT_EQ(Transport::Instance(), nullptr);
  EXPECT_EQ(Transport::Instance(), nullptr);
  EXPECT_EQ(engine::Scene::objectCount(), 0);
  EXPECT_EQ(log.Count(LogType::Warning,
                      "[Singleton] Instance 'orvo.Transport' already destroyed on application quit. Won't create "
                      "again - returning null."),
            2);
  engine::Engine::Reset();  // a new run may create it again
  EXPECT_NE(Transport::Instance(), nullptr);
}

TEST_F(SingletonsTest, GuardedStrayDuplicateDoesNotEndTheRun) {
  Transport* t = Transport::Instance();
  GameObject* stray = GameObject::Create("stray");
  stray->AddComponent<Transport>();
  // Only the loss of the real instance may mark the run as ending. If a stray copy set that flag,
  // Instance would return null from here on.
  Object::DestroyImmediate(stray);
  EXPECT_FALSE(Transport::applicationIsQuitting());
  EXPECT_EQ(Transport::Instance(), t);
}

// --- Singleton / Manager

struct Network : orvo::Manager<Network> {
  int inits = 0;
};
// Overrides Init, whereas Network leaves it alone, so the two show both the override and the
// inherited default.
struct CountingManager : orvo::Manager<CountingManager> {
  int inits = 0;
  void Init() override { ++inits; }
};

TEST_F(SingletonsTest, PlainSingletonIsOneObjectForTheRun) {
  EXPECT_EQ(Network::Instance(), Network::Instance());
  // Calling through the interface shows that Init is dispatched virtually and reaches the
  // override.
  orvo::IManager* m = CountingManager::Instance();
  m->Init();
  EXPECT_EQ(CountingManager::Instance()->inits, 1);
  static_cast<orvo::IManager*>(Network::Instance())->Init();  // does nothing
  EXPECT_EQ(Network::Instance()->inits, 0);
}

}  // namespace
}  // namespace platformtest
