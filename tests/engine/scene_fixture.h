#pragma once
// A clean engine per test: manual clock, fixed seed, empty scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace enginetest {

std::vector<std::string>& Calls();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::SetClock(&clock);
    engine::Random::Seed(12345);
    engine::Log::SetEchoEnabled(false);
    Calls().clear();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Templates::Clear();
    engine::SceneManager::ClearScenes();
    engine::Time::SetClock(nullptr);
    engine::Log::SetEchoEnabled(true);
  }
  // Frames of a power-of-two length keep the float clocks exact.
  static void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(dt);
  }

  engine::ManualClock clock;
};

// Components write their lifecycle calls to Calls(), a shared list.

class Recorder : public engine::Cloneable<Recorder> {
 public:
  explicit Recorder(std::string label = "R") : label(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { Calls().push_back(label + "." + what); }

  std::string label;
};

}  // namespace enginetest
