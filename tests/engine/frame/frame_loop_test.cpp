#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Time;
using Strings = std::vector<std::string>;

class FrameLoopTest : public EngineTest {};

struct StageProbe : engine::Component {
  void Start() override { Calls().push_back("start"); }
  void Update() override {
    Calls().push_back("update");
    if (Time::frameCount == 2) {
      StartCoroutine(Probe());
      engine::Object::Destroy(doomed);
      engine::SceneManager::LoadScene("Next");
    }
  }
  void LateUpdate() override { Calls().push_back("late"); }
  engine::Task Probe() {
    co_await engine::NextFrame{};
    Calls().push_back("task");
  }
  GameObject* doomed = nullptr;
};

struct Doomed : engine::Component {
  void OnDestroy() override { Calls().push_back("destroy"); }
};

TEST_F(FrameLoopTest, StagesRunInTheDocumentedOrder) {
  engine::SceneManager::RegisterScene("Next", [] { Calls().push_back("load"); });
  Engine::SetInputHook([] { Calls().push_back("input"); });
  Engine::SetPhysicsStepHook([](float) { Calls().push_back("physics"); });
  Engine::SetRenderHook([] { Calls().push_back("render"); });
  Engine::AddDispatcherStage([] { Calls().push_back("dispatch"); });
  GameObject* keeper = GameObject::Create("probe");
  engine::Object::DontDestroyOnLoad(keeper);
  auto* probe = keeper->AddComponent<StageProbe>();
  probe->doomed = GameObject::Create("doomed");
  probe->doomed->AddComponent<Doomed>();

  Engine::Tick(1.0f / 120.0f);
  EXPECT_EQ(Calls(), (Strings{"start", "input", "physics", "update", "late", "dispatch", "render"}));
  Calls().clear();
  Engine::Tick(1.0f / 120.0f);  // requests a task, a destroy and a load
  Engine::Tick(1.0f / 120.0f);
  EXPECT_EQ(Calls(), (Strings{"input", "physics", "update", "late", "dispatch", "destroy", "load", "render",  //
                              "input", "physics", "update", "task", "late", "dispatch", "render"}));
}

TEST_F(FrameLoopTest, PhysicsSubstepsFollowTheScaledClock) {
  struct Case {
    const char* name;
    float dt;
    float timeScale;
    std::vector<int> substeps;  // per consecutive frame
  } cases[] = {
      {"60 fps: two steps", 1.0f / 60.0f, 1.0f, {2, 2, 2}},
      {"240 fps: every other frame", 1.0f / 240.0f, 1.0f, {0, 1, 0, 1}},
      {"half speed at 60 fps", 1.0f / 60.0f, 0.5f, {1, 1}},
      {"paused", 1.0f / 60.0f, 0.0f, {0, 0}},
      {"a long hitch is capped and not caught up", 1.0f, 1.0f, {8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    int steps = 0;
    float stepLength = 0.0f;
    Engine::SetPhysicsStepHook([&](float fixedDt) {
      ++steps;
      stepLength = fixedDt;
    });
    Time::timeScale = c.timeScale;
    std::vector<int> got;
    for (size_t i = 0; i < c.substeps.size(); ++i) {
      // After the hitch, the next frame is a tiny one.
      Engine::Tick(i > 0 && c.dt >= 1.0f ? 1.0f / 1000.0f : c.dt);
      got.push_back(Engine::lastPhysicsSubsteps());
    }
    EXPECT_EQ(got, c.substeps);
    if (steps > 0) {
      EXPECT_FLOAT_EQ(stepLength, 1.0f / 120.0f);
    }
  }
}

TEST_F(FrameLoopTest, TimeAdvancesScaledAndUnscaled) {
  Time::timeScale = 0.5f;
  Engine::Tick(0.25f);
  Engine::Tick(0.25f);
  EXPECT_EQ(Time::frameCount, 2);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.125f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
  EXPECT_FLOAT_EQ(Time::time, 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime, 0.5f);
}

TEST_F(FrameLoopTest, BadFrameTimesCountAsZero) {
  engine::LogCapture log;
  for (float dt : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Engine::Tick(dt);
  }
  EXPECT_EQ(Time::frameCount, 3);
  EXPECT_EQ(Time::time, 0.0f);
  EXPECT_EQ(Time::unscaledTime, 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.frame.bad_frame_time"}), 3);
}

TEST_F(FrameLoopTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  Engine::SetInputHook([] { throw std::runtime_error("input died"); });
  GameObject::Create("r")->AddComponent<Recorder>("R");
  Engine::Tick(0.25f);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "input died"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "R.Update"), 1);
}

struct ContactProbe : engine::Component {
  int hits = 0;
  void OnTriggerEnter(engine::Collider&) override { ++hits; }
};

TEST_F(FrameLoopTest, ContactsReachAwokenComponentsOfActiveObjectsOnly) {
  GameObject* go = GameObject::Create("ball");
  auto* enabled = go->AddComponent<ContactProbe>();
  auto* disabled = go->AddComponent<ContactProbe>();
  disabled->SetEnabled(false);
  // The probe never looks at the collider; any storage stands in for one.
  alignas(16) unsigned char storage[64] = {};
  auto& other = *reinterpret_cast<engine::Collider*>(storage);
  engine::SendTriggerEnter(*go, other);
  EXPECT_EQ(enabled->hits, 1);
  EXPECT_EQ(disabled->hits, 1);  // disabled components still hear contacts
  go->SetActive(false);
  engine::SendTriggerEnter(*go, other);
  EXPECT_EQ(enabled->hits, 1);
}

}  // namespace
}  // namespace enginetest
