/*
 * Checks what a scene load destroys, what it keeps and at which point of the frame it happens.
 * Tests register builder lambdas by name, load them with LoadSceneNow or queue them with
 * LoadScene, and then inspect objects, counters and recorded calls. A queued load takes effect at
 * the end of the frame, so Frames(1) has to follow before its result can be seen. Ref handles
 * watch objects across a load, since they test false once their target is destroyed, where a raw
 * pointer would dangle.
 */
#include <gtest/gtest.h>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::SceneManager;

class SceneLoadTest : public EngineTest {};

// A scene component with instance fields and a static that outlives scenes.
struct Ball : engine::Component {
  static inline int score = 0;
  int bounces = 0;
  // Points at a counter owned by the test. It must be set before Start, because Tick dereferences
  // it without a check; the builder does so right after AddComponent, before any frame runs.
  int* taskSteps = nullptr;
  void Start() override { StartCoroutine(Tick()); }
  void Update() override {
    ++bounces;
    ++score;
  }
  // Takes one step per frame and never returns, so it stops only when its component goes away. The
  // step counter shows whether that happened.
  engine::Task Tick() {
    for (;;) {
      ++*taskSteps;
      co_await engine::NextFrame{};
    }
  }
};

struct Manager : engine::Component {
  int loadsSeen = 0;
};

TEST_F(SceneLoadTest, ReloadRebuildsTheSceneAndKeepsPersistentObjectsAndStatics) {
  int builds = 0;
  int taskSteps = 0;
  SceneManager::RegisterScene("Game", [&] {
    ++builds;
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<Ball>()->taskSteps = &taskSteps;
    GameObject::Create("segment", ball->transform())->AddComponent<Recorder>("S");
  });
  // The static keeps its value between tests in one process, so it has to be reset by hand.
  Ball::score = 0;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  EXPECT_EQ(SceneManager::activeSceneName(), "Game");
  // Created outside the builder, so the reload does not make a second one.
  GameObject* keeper = GameObject::Create("managers");
  Ref<Manager> manager(keeper->AddComponent<Manager>());
  Object::DontDestroyOnLoad(keeper);

  Frames(3);
  Ref<Ball> oldBall(engine::Scene::FindObjectOfType<Ball>());
  ASSERT_TRUE(oldBall);
  EXPECT_EQ(oldBall->bounces, 3);
  const int stepsBefore = taskSteps;

  SceneManager::LoadScene("Game");
  EXPECT_TRUE(SceneManager::isLoadPending());
  EXPECT_TRUE(oldBall);  // deferred to the end of the frame
  Calls().clear();
  // The old scene runs this frame to its end, is then torn down, and the new one is built and
  // woken. The new S has no Start or Update yet; those belong to the next frame.
  Frames(1);
  EXPECT_FALSE(oldBall);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"S.Update", "S.LateUpdate", "S.OnDisable", "S.OnDestroy", "S.Awake",
                                               "S.OnEnable"}));
  // The old ball's task died with it: one step in the frame of the load.
  EXPECT_EQ(taskSteps, stepsBefore + 1);
  Ball* fresh = engine::Scene::FindObjectOfType<Ball>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->bounces, 0);  // instance fields start over
  // Three updates before the request plus one in the frame of the load make 4; the new ball has
  // not updated yet.
  EXPECT_EQ(Ball::score, 4);     // statics do not
  ASSERT_TRUE(manager);
  EXPECT_EQ(engine::Scene::Find("managers"), keeper);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<Ball>().size(), 1u);

  Frames(1);  // the new ball starts and its task runs
  EXPECT_EQ(fresh->bounces, 1);
  EXPECT_EQ(taskSteps, stepsBefore + 2);
}

TEST_F(SceneLoadTest, LastRequestOfAFrameWinsAndUnknownScenesAreRefused) {
  engine::LogCapture log;
  std::vector<std::string> built;
  SceneManager::RegisterScene("A", [&] { built.push_back("A"); });
  SceneManager::RegisterScene("B", [&] { built.push_back("B"); });
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("Nowhere");
  // Replaces the pending A, whose builder therefore never runs. The unknown name in between is
  // refused with an error when it is requested.
  SceneManager::LoadScene("B");
  Frames(1);
  EXPECT_EQ(built, std::vector<std::string>{"B"});
  EXPECT_EQ(SceneManager::activeSceneName(), "B");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Nowhere"), 1);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
}

TEST_F(SceneLoadTest, ChildOfAPersistentRootSurvivesWithIt) {
  SceneManager::RegisterScene("Game", [] { GameObject::Create("level"); });
  SceneManager::LoadSceneNow("Game");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  Object::DontDestroyOnLoad(child);  // marks its root
  SceneManager::LoadScene("Game");
  Frames(1);
  EXPECT_EQ(engine::Scene::Find("root/child"), child);
  EXPECT_NE(engine::Scene::Find("level"), nullptr);
  // root, child and the newly built level make 3; a level left over from the first load would make
  // it 4.
  EXPECT_EQ(engine::Scene::objectCount(), 3);
}

TEST_F(SceneLoadTest, LoadedHandlersRunAfterTheNewSceneWoke) {
  SceneManager::RegisterScene("Game", [] { GameObject::Create("level")->AddComponent<Recorder>("L"); });
  const int h = SceneManager::AddSceneLoadedHandler(
      [](const std::string& name) { Calls().push_back("loaded " + name); });
  SceneManager::LoadSceneNow("Game");
  // After the removal the second load must not add another "loaded Game", though L is torn down
  // and woken again.
  SceneManager::RemoveSceneLoadedHandler(h);
  SceneManager::LoadSceneNow("Game");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"L.Awake", "L.OnEnable", "loaded Game", "L.OnDisable", "L.OnDestroy",
                                               "L.Awake", "L.OnEnable"}));
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

struct LoadsFromUpdate : engine::Component {
  void Update() override {
    Calls().push_back("update");
    // An immediate load would destroy this component while its own Update is still running. The
    // call is put off to the end of the frame with a warning, so the next line still runs on a
    // live object.
    engine::SceneManager::LoadSceneNow("Game");
    Calls().push_back("still here");
  }
};

TEST_F(SceneLoadTest, LoadNowFromUpdateWaitsForTheEndOfTheFrame) {
  engine::LogCapture log;
  SceneManager::RegisterScene("Game", [] { GameObject::Create("level"); });
  GameObject::Create("loader")->AddComponent<LoadsFromUpdate>();
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"update", "still here"}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.scene.load_deferred"}), 1);
  EXPECT_EQ(engine::Scene::Find("loader"), nullptr);
  EXPECT_NE(engine::Scene::Find("level"), nullptr);
}

}  // namespace
}  // namespace enginetest
