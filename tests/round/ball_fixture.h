#pragma once
// A game scene of the ball on a tower the test describes: layers of tagged
// ring segments under one kinematic body, laid out as the game lays them
// (axis at (0, 0, 4), the ball 8 units from it at (0, y, -4), layers 15
// apart), a finish layer at the foot, a camera, a manual clock, a fixed seed
// and a fresh in-memory store.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ball/main_camera.h"
#include "ball/tower_access.h"
#include "engine/core/clock.h"
#include "engine/scene/game_object.h"
#include "round/ball_controller.h"
#include "round/ball_scene.h"

namespace balltest {

struct Seg {
  float start = 0.0f;  // layer-frame degrees
  float span = 360.0f;
  std::string tag = "Untagged";
};
using LayerSpec = std::vector<Seg>;

// Common layers: the ball sits at layer angle 90 while the tower is at 0.
LayerSpec Solid();        // one safe ring
LayerSpec SafeThenGap();  // safe on [0, 180), a gap on [180, 360)
LayerSpec GapAll();       // nothing: the ball falls through
LayerSpec Deadly();       // one deadly ring

class TestTower : public ITowerAccess {
 public:
  const std::vector<engine::Ref<engine::GameObject>>& platforms() const override { return layers; }
  void Revive(int index) override;

  engine::GameObject* root = nullptr;
  std::vector<engine::Ref<engine::GameObject>> layers;
  int revives = 0;
};

class BallTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the tower (the finish layer appended) and the ball `above` units over layer 0.
  void Build(const std::vector<LayerSpec>& layers, float above = 6.0f);
  // A pickup object tagged `tag` with a trigger child on layer `index`, on the ball's path.
  engine::GameObject* AddPickup(int index, const std::string& tag, float heightAboveLayer = 5.0f);
  // Starts the round as the tower controller does when it builds a level.
  void Play();
  void TurnTower(float degrees);
  void Frames(int n);
  // Ticks until `done` or `maxFrames`; true when `done` held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  float BallY() const;
  float LayerY(int index) const;
  int Sounds(const engine::Ref<engine::GameObject>& sound) const;

  engine::ManualClock clock;
  std::shared_ptr<TestTower> tower;
  ringfall::round::BallController* ball = nullptr;
  MainCamera* camera = nullptr;
};

}  // namespace balltest
