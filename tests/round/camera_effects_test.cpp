// The camera following the ball, its shake, effects and popups, variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/ui_inspector.h"

#include "ball/fx.h"
#include "ball/hide_on_animation_end.h"
#include "ball/score_popups.h"
#include "ball_fixture.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "round/ball_scene.h"

using ringfall::round::BallController;

namespace balltest {
namespace {

class CameraAndEffects : public BallTest {};

// Drops the ball through two open layers onto a solid one, then lets it bounce for the rest of the
// 10 s, when a camera tied to the ball would rise again.
TEST_F(CameraAndEffects, CameraOnlyEverMovesDown) {
  Build({GapAll(), GapAll(), Solid()});
  Play();
  Frames(1);
  float lowestCamera = camera->transform()->position().y;
  float lowestBall = BallY();
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    const float y = camera->transform()->position().y;
    // Measured against the lowest height so far, not the last frame's, so even a slow creep
    // upwards adds up and fails.
    EXPECT_LE(y, lowestCamera + 1e-4f);
    lowestCamera = std::min(lowestCamera, y);
    lowestBall = std::min(lowestBall, BallY());
  }
  // The ball may be in mid-bounce at the end, so the lowest points of both are compared, not their
  // current heights.
  EXPECT_NEAR(lowestCamera, lowestBall + ball::kCameraYOffset, 1e-3f);
  EXPECT_FLOAT_EQ(camera->transform()->position().z, -50.0f);
}

TEST_F(CameraAndEffects, GlassSmashShakesOnlyWithVibrationOn) {
  for (int vibrate : {1, 0}) {
    SCOPED_TRACE(vibrate);
    // gtest calls SetUp only once per test. Restarting by hand gives the second case a new scene,
    // with its sound counts back at zero.
    TearDown();
    SetUp();
    Build({Solid(), Solid()});
    // Has to follow SetUp, which restores the profile defaults and would wipe the setting.
    ringfall::profile::Current().vibrateOn = vibrate;
    ball->glassStyle = 1;
    Play();
    // A streak of 10 charges the ball, so its first contact smashes layer 0 and moves the index to
    // 1.
    ball->scoreInRow = 10;
    ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 1; }, 240));
    EXPECT_EQ(camera->isshakeCamera, vibrate == 1);
    EXPECT_EQ(Sounds(ball->glassBreakSound), 1);
    EXPECT_NE(engine::Scene::Find("wEffS/BoomEffect(Clone)"), nullptr);
    if (vibrate == 1) {
      // Three frames are 0.05 s, well inside the shake, so the viewport must be off its place.
      Frames(3);
      EXPECT_NE(camera->selfCamera->rect.x, 0.0f);
      Frames(30);  // 0.26 s, then the viewport is whole again
      EXPECT_FALSE(camera->isshakeCamera);
      EXPECT_EQ(camera->selfCamera->rect.x, 0.0f);
      EXPECT_NEAR(camera->selfCamera->rect.width, 1.0f, 1e-6f);
      // The timer is filled up again, so the next shake lasts its full time.
      EXPECT_FLOAT_EQ(camera->shakeTime, camera->setShakeTime);
    }
  }
}

TEST_F(CameraAndEffects, EffectsOutOfTheirListsPlayNothing) {
  Build({Solid()});
  Frames(1);
  // Counted after one frame, so objects made at scene start do not blur the comparison. An effect
  // that did play would raise the count.
  const int before = engine::Scene::objectCount();
  ball->PlaySkinEffect(9, false);
  ball->PlaySkinEffect(-1, false);
  ball->PlaySkinEffect(BallController::kEndEffect, false);  // an empty slot
  ball->PlaySceneEffect(0, false);                          // an empty entry
  ball->PlaySceneEffect(12, false);
  ringfall::profile::Current().levelType = 7;  // no entry for this level type
  ball->PlaySceneEndEffect();
  ball->PlayRandomSceneEffect();
  EXPECT_EQ(engine::Scene::objectCount(), before);
  ball->skinEffectSlots.resize(3);  // a skin model with too few slots
  // Asking for a slot beyond the shortened list must answer false, and the frame after it checks
  // that the per-frame code copes as well.
  EXPECT_FALSE(ball->SlotActive(BallController::kReviveShield));
  Frames(1);
}

TEST_F(CameraAndEffects, AFourthScorePopupRemovesTheOldest) {
  Build({Solid()});
  auto* popups = ball->screens.scorePopups->GetComponent<ScorePopups>();
  // Three popups may live at once, so adding 1 to 4 drops +1 and leaves +2, +3, +4, oldest first.
  for (int i = 1; i <= 4; ++i) popups->Add(i);
  ASSERT_EQ(popups->live.size(), 3u);
  EXPECT_EQ(ballfx::GetText(popups->live[0].get()), "+2");
  EXPECT_EQ(ballfx::GetText(popups->live[2].get()), "+4");
  Frames(60);  // their clip ends: they leave the list
  EXPECT_TRUE(popups->live.empty());
}

TEST_F(CameraAndEffects, ScorePopupsStackAndRiseInsteadOfCoveringEachOther) {
  Build({Solid()});
  auto* popups = ball->screens.scorePopups->GetComponent<ScorePopups>();
  popups->Add(1);
  // The first popup gets a head start while the next two arrive in the same frame, so both kinds
  // of spacing are covered.
  Frames(2);
  popups->Add(2);
  popups->Add(3);
  Frames(1);
  std::vector<engine::UiWidgetInfo> seen;
  for (const engine::UiWidgetInfo& w : engine::InspectUi().widgets) {
    // Entries are copied, so the positions being compared stay as they were when later frames move
    // the popups.
    if (w.kind == "text" && w.path.find("ScorePopup") != std::string::npos) seen.push_back(w);
  }
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      // The overlap runs from the lower of the two top edges to the higher of the two bottom
      // edges. Popups at y 100 and 130, each 30 high, give 130 - 130 = 0: touching is allowed,
      // covering is not.
      const float top = std::max(seen[i].y, seen[j].y);
      const float bottom = std::min(seen[i].y + seen[i].height, seen[j].y + seen[j].height);
      EXPECT_LE(bottom - top, 0.0f) << seen[i].text << " covers " << seen[j].text;
    }
  }
  const float before = seen.back().y;
  Frames(10);
  for (const engine::UiWidgetInfo& w : engine::InspectUi().widgets) {
    if (w.kind == "text" && w.text == seen.back().text) {
      // y grows downwards on the screen, so a smaller value means higher up.
      EXPECT_LT(w.y, before) << "popups drift upwards";
    }
  }
}

TEST_F(CameraAndEffects, VariantResetsNeedDevAndLeaveOnlyTheCohort) {
  // Gives the reset a scene to load. Its builder is empty because the test only checks that a load
  // is pending and never runs a frame to carry it out.
  engine::SceneManager::RegisterScene("Round", [] {});
  engine::SceneManager::LoadSceneNow("Round");
  Build({Solid()});
  // The coins are put in both the store and the profile, since the reset has to clear both.
  engine::PlayerPrefs::SetInt("currentCoin", 12);
  ringfall::profile::Current().coins = 12;
  BallController::roundState.score = 30;
  ball->StartShort();
  EXPECT_EQ(ringfall::profile::Current().coins, 12);  // refused without --dev
  EXPECT_FALSE(engine::SceneManager::isLoadPending());
  BallController::devTools = true;
  ball->StartShort();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("currentCoin"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("WyndoSetting_Cohort"), "ShorterLevels");
  EXPECT_EQ(ringfall::profile::Current().coins, 0);
  EXPECT_EQ(BallController::roundState.score, 0);
  EXPECT_TRUE(engine::SceneManager::isLoadPending());
  EXPECT_EQ(ball->variant, RELAX_GAME_NORMAL);
}

}  // namespace
}  // namespace balltest
