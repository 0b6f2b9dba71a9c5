#pragma once
// The real game scene, headless, per test: manual clock, fixed seed, an
// in-memory preferences store, the profile at its defaults, the shipped
// layer patterns, and level tables the test may replace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log_capture.h"
#include "engine/scene/game_object.h"
#include "tower/round_hooks.h"
#include "tower/tower_controller.h"

namespace towertest {

class TowerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of 1/64 s keep the float clocks exact.
  static constexpr float kFrame = 1.0f / 64.0f;
  static void Frames(int n, float dt = kFrame);

  // Replaces a packaged table for this test.
  static void SetTable(const std::string& name, const std::string& csv);
  // A level table of 300 rows, each with these cells after "level":
  // "type,color,manual,degree1..degree10,boost"; `rows` overrides some.
  static std::string LevelTable(const std::string& defaultCells,
                                const std::vector<std::pair<int, std::string>>& rows = {});

  // Loads the game scene on the home screen of `level` and runs its first frame.
  ringfall::tower::TowerController* Home(int level);
  // Home, then the tap that starts play (the tower is built).
  ringfall::tower::TowerController* Play(int level);
  ringfall::tower::LocalRoundHooks& hooks() { return static_cast<ringfall::tower::LocalRoundHooks&>(base_->hooks()); }

  // The generated layers (platforms[1] to the finish, exclusive).
  std::vector<engine::GameObject*> Generated() const;
  // The pool the tower controller drew a layer's pattern from ("" when none).
  std::string PoolOf(const engine::GameObject& layer) const;
  static float LayerAngle(const engine::GameObject& layer);
  // Children of `layer` with `tag`, active and not being destroyed.
  static std::vector<engine::GameObject*> ChildrenTagged(const engine::GameObject& layer, const std::string& tag);

  engine::ManualClock clock;
  engine::LogCapture log;
  ringfall::tower::TowerController* base_ = nullptr;
};

}  // namespace towertest
