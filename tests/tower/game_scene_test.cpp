// The whole game scene with the ball: the tower is built for the ball, the
// player's drag brings a gap under it, and it falls through.
#include <gtest/gtest.h>

#include <string>

#include "ball/main_camera.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"
#include "scenes/round_wiring.h"
#include "tower/ring_geometry.h"
#include "tower/tower_scene.h"
#include "tower_fixture.h"

using ringfall::round::BallController;

namespace towertest {
namespace {

class GameSceneTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    ringfall::scenes::ResetGameSceneSteps();  // with the ball this time
    BallController::ResetRoundState();
  }
  void TearDown() override {
    BallController::ResetRoundState();
    TowerTest::TearDown();
  }
};

TEST_F(GameSceneTest, StepsRunInOrderAndLaterPartsCanAddTheirs) {
  std::vector<std::string> names;
  for (const auto& s : ringfall::scenes::GameSceneSteps()) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"templates", "camera", "themes", "tower", "ball", "menu"}));
  bool sawTower = false;
  ringfall::scenes::AddGameSceneStep(
      "later", [&sawTower](ringfall::scenes::GameScene& scene) { sawTower = scene.base && scene.ball; });
  Home(0);
  EXPECT_TRUE(sawTower);
  EXPECT_NE(engine::Scene::Find("Main Camera"), nullptr);
  EXPECT_NE(MainCamera::Instance(), nullptr);
}

TEST_F(GameSceneTest, TheBallFallsThroughTheGapThePlayerTurnsUnderIt) {
  Home(0);
  BallController* ball = BallController::Instance();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ringfall::tower::DescribeTower().find("level 1 (normal), 1 layers"), 0u)
      << ringfall::tower::DescribeTower();
  ASSERT_TRUE(ringfall::tower::StartPlay());
  EXPECT_TRUE(ball->isGameStarted);
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  const size_t layers = base_->platforms.size();
  EXPECT_GT(layers, 3u);
  EXPECT_NE(ringfall::tower::DescribeTower().find(std::to_string(layers) + " layers"), std::string::npos);

  // Bouncing on the first layer: the ball stays above it.
  Frames(128);
  EXPECT_EQ(ball->currentLayerIndex, 0);
  EXPECT_GT(ball->transform()->position().y, 0.0f);

  // Drag 960 px to the right (270 degrees per 1080 px width): the tower
  // turns -240 degrees and the middle of the first layer's gap (300 to 360)
  // comes under the ball at 90.
  engine::Input::MouseDown(0, {100.0f, 900.0f});
  Frames(1);
  for (int i = 1; i <= 12; ++i) {
    engine::Input::MouseMove({100.0f + 80.0f * static_cast<float>(i), 900.0f});
    Frames(1);
  }
  engine::Input::MouseMove({1060.0f, 900.0f});
  Frames(1);
  engine::Input::MouseUp(0, {1060.0f, 900.0f});
  Frames(1);
  EXPECT_NEAR(base_->currentAngle, -240.0f, 1e-2f);
  Frames(192);
  EXPECT_GE(ball->currentLayerIndex, 1) << "the ball passed the first layer";
  EXPECT_LT(ball->transform()->position().y, base_->platforms[0]->transform()->position().y);
  // It stays over the ring: the tower turned under it, the ball did not move sideways.
  EXPECT_NEAR(ball->transform()->position().x, ringfall::tower::kBallX, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().z, ringfall::tower::kBallZ, 1e-3f);
}

TEST_F(GameSceneTest, ANewSceneAfterAWinStartsTheNextLevelAtOnce) {
  BallController::roundState.goToNextLevel = true;
  Home(4);
  EXPECT_FALSE(BallController::roundState.goToNextLevel);
  EXPECT_TRUE(MainCamera::Instance()->isFolloving);
  EXPECT_TRUE(BallController::Instance()->isGameStarted);
  EXPECT_GT(base_->platforms.size(), 2u);
  // The level boost sits where the ball is, one layer below the next.
  bool found = false;
  for (engine::GameObject* b : ChildrenTagged(*base_->platforms[1], "Boost")) {
    const engine::Vector3 p = b->transform()->position();
    found = std::fabs(p.x - ringfall::tower::kBallX) < 1e-4f && std::fabs(p.z - ringfall::tower::kBallZ) < 1e-4f;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace towertest
