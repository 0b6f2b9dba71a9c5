// The ball in the real scene objects: bounce, drag, layer passing with the
// streak, smashing when charged.
#include <gtest/gtest.h>

#include "ball/fx.h"
#include "ball_fixture.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"

using ringfall::round::BallController;

namespace balltest {
namespace {

class Bounce : public BallTest {};

TEST_F(Bounce, ContactKicksTheBallUpAndLeavesADecal) {
  Build({Solid(), Solid()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return Sounds(ball->splashSound) > 0; }, 240));
  Frames(1);  // the kick is given right after the contact's frame
  const engine::Vector3 v = ball->Body()->velocity();
  EXPECT_GT(v.y, 50.0f);
  EXPECT_FLOAT_EQ(v.x, 0.0f);
  EXPECT_EQ(ball->scoreInRow, 1);
  EXPECT_EQ(ball->currentLayerIndex, 0);
  EXPECT_EQ(ball->touchedSegment->transform()->parent(), tower->layers[0]->transform());
  engine::Transform* decal = ball->touchedSegment->transform()->Find("BallDecal(Clone)");
  ASSERT_NE(decal, nullptr);
  // A flat splat: its droplets lie level with the blot, whatever turn the landing gave it.
  ASSERT_GT(decal->childCount(), 3);
  for (int i = 0; i < decal->childCount(); ++i) {
    EXPECT_NEAR(decal->GetChild(i)->position().y, decal->position().y, 1e-3f) << "drop " << i;
  }

  // It keeps bouncing on the same layer without falling through or flying off.
  float lowest = BallY(), highest = BallY();
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    lowest = std::min(lowest, BallY());
    highest = std::max(highest, BallY());
  }
  EXPECT_EQ(ball->currentLayerIndex, 0);
  EXPECT_GT(lowest, LayerY(0) + 1.5f);
  EXPECT_LT(highest, LayerY(0) + 15.0f - 1.5f - 0.908f);  // never into the layer above
  EXPECT_GE(Sounds(ball->splashSound), 4);
  EXPECT_EQ(BallController::roundState.score, 0);
}

TEST_F(Bounce, DragFollowsTheTowerAndTheFall) {
  Build({Solid(), Solid(), Solid()});
  ball->motion.startDrag = 2.0f;
  ball->motion.finalDrag = 4.0f;
  ball->motion.dropTime = 0.0f;
  Frames(1);
  // Top of a 4-layer tower, dropTime one frame: 2.0 - Lerp(0.1, 1.68, 1/60 / 1.98).
  EXPECT_NEAR(ball->Body()->drag(), 2.0f - (0.1f + 1.58f * (1.0f / 60.0f) / 1.98f), 1e-3f);
  ball->currentLayerIndex = 3;  // the finish layer: progress 1
  ball->motion.dropTime = 5.0f;
  ball->transform()->SetPosition({0.0f, LayerY(3) + 5.0f, -4.0f});
  Frames(1);
  EXPECT_NEAR(ball->Body()->drag(), 4.0f - 1.68f, 1e-4f);
}

TEST_F(Bounce, PassingLayersBuildsTheStreakAndTheChargedBallSmashes) {
  // Level 0 (L = 1): bounce on layer 0, then drop through it and through
  // layers 1, 2 and 3 untouched: +1, +1, +2, +3, the streak is 4 and the
  // next contact smashes layer 4 for 4 more.
  Build({SafeThenGap(), SafeThenGap(), SafeThenGap(), SafeThenGap(), Solid(), Solid()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return ball->touchedSegment.get() != nullptr; }, 240));
  TurnTower(180.0f);  // the gaps come under the ball
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 4; }, 600));
  EXPECT_EQ(BallController::roundState.score, 1 + 1 + 2 + 3);
  EXPECT_EQ(ball->scoreInRow, 4);
  EXPECT_TRUE(ball->Charged());
  EXPECT_EQ(ball->layersFallen, 4);
  EXPECT_EQ(ballfx::CurrentAnim(ball->animator.get()), "dash");
  // Pass pitch rises with the streak: 1 + k * 0.2 for a streak of k L.
  EXPECT_FLOAT_EQ(ballfx::State(ball->passSound.get())->pitch, 1.0f + 3 * 0.2f);

  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 5; }, 600));
  EXPECT_EQ(BallController::roundState.score, 7 + 4);
  EXPECT_EQ(ball->scoreInRow, 1);  // reset after the smash
  Frames(1);
  EXPECT_GT(ball->Body()->velocity().y, 50.0f);  // and the ball bounces on
  // The smashed layer flies apart and is gone a second later.
  Frames(70);
  EXPECT_FALSE(tower->layers[4]->activeSelf());
}

TEST_F(Bounce, ChargedContactWithADeadlySegmentSmashesInsteadOfDying) {
  Build({Deadly(), Solid()});
  Play();
  ball->scoreInRow = 4;  // charged at L = 1
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 1; }, 240));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  EXPECT_TRUE(ball->isActive);
  EXPECT_EQ(BallController::roundState.score, 1);  // the streak was reset to L before the smash
  Frames(1);
  EXPECT_GT(ball->Body()->velocity().y, 50.0f);
}

TEST_F(Bounce, FinishContactWinsEvenWhenChargedAndLeavesTheStreakAtZero) {
  Build({});
  Play();
  ball->scoreInRow = 10;
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state != BallController::PlayState::Playing; }, 240));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Event);
  EXPECT_EQ(ball->scoreInRow, 0);
  EXPECT_FALSE(ball->isActive);
  EXPECT_TRUE(ball->Body()->isKinematic());
}

TEST_F(Bounce, SecondLandingOnOneSegmentEndsTheRoundWithoutBounceMode) {
  Build({Solid(), Solid()});
  ball->scoreNow = 0;
  Play();
  ASSERT_TRUE(RunUntil([&] { return ball->touchedSegment.get() != nullptr; }, 240));
  Frames(1);
  EXPECT_GT(ball->Body()->velocity().y, 50.0f);  // the first landing bounces
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state != BallController::PlayState::Playing; }, 240));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
}

TEST_F(Bounce, FlashSinksTheBallUntilTheNextContact) {
  Build({Solid(), Solid(), Solid()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return ball->touchedSegment.get() != nullptr; }, 240));
  ball->powerUps.Flash();
  EXPECT_FLOAT_EQ(ball->Body()->drag(), 6.2f);
  EXPECT_TRUE(ball->flashParticles->activeSelf());
  Frames(1);
  EXPECT_FLOAT_EQ(ball->Body()->drag(), 6.2f);  // left as Flash set it
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 1; }, 600));
  ASSERT_TRUE(RunUntil([&] { return ball->motion.flashTime == 0.0f; }, 600));
  EXPECT_FALSE(ball->flashParticles->activeSelf());
  EXPECT_NE(ball->Body()->drag(), 6.2f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FlashCount"), 1);
}

}  // namespace
}  // namespace balltest
