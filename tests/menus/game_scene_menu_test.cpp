// The menu in the real game scene (the tower's builder with every step):
// a round started from the home screen, the way home through the pause
// menu, and a hell stage from its list.

#include <string>

#include "engine/scene/scene.h"
#include "engine/storage/player_prefs.h"
#include "menu_fixture.h"
#include "menus/hell_stage_list.h"
#include "menus/menu_router.h"
#include "profile/profile.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"
#include "tower/tower_controller.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

// Runs the menu fixture on the real game scene. The steps are reset before the scene is
// registered, so each test starts from the same registration, and sceneName is set before a test
// body can call Load.
class GameSceneTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    ringfall::scenes::ResetGameSceneSteps();
    ringfall::scenes::RegisterGameScene();
    sceneName = ringfall::scenes::kGameSceneName;
  }
};

TEST_F(GameSceneTest, ARoundFromTheHomeScreenAndBack) {
  Load();
  ASSERT_NE(menu(), nullptr);
  ASSERT_TRUE(Visible("MenuCanvas/mainScence"));
  // Read before the start, because the round costs one stamina. The last check shows that going
  // home early neither refunds it nor takes another.
  const int stamina = ringfall::profile::Current().stamina;
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  // The tap only begins the start; the state turns to Playing some time later, so it is polled up
  // to a limit.
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 180));
  ASSERT_NE(ringfall::tower::TowerController::Instance(), nullptr);
  EXPECT_GT(ringfall::tower::TowerController::Instance()->platforms.size(), 5u);
  EXPECT_TRUE(Visible("MenuCanvas/gameScence/InfoBox"));
  ASSERT_TRUE(Tap("MenuCanvas/gameScence/pauseButton"));
  ASSERT_TRUE(Tap("MenuPanels/pauseMask/card/home"));
  // Waits for both signs of being home, the visible screen and the ball's Waiting state, as one
  // alone would not show that the round has ended.
  ASSERT_TRUE(RunUntil(
      [] {
        return Visible("MenuCanvas/mainScence") &&
               BallController::roundState.state == BallController::PlayState::Waiting;
      },
      180));
  EXPECT_EQ(ringfall::profile::Current().stamina, stamina - 1);
}

TEST_F(GameSceneTest, AHellStageFromItsList) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/hellButton"));
  auto* stages = engine::Scene::Find("HellStage")->GetComponent<ringfall::menus::HellStageList>();
  // Guards the access to cells()[1] below.
  ASSERT_GE(stages->cells().size(), 2u);
  ASSERT_TRUE(Tap(stages->cells()[1]->gameObject()));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 180));
  // Stages count from 1 and cells from 0, so the cell at index 1 starts stage 2.
  EXPECT_EQ(ringfall::profile::Current().hellStage, 2);
  EXPECT_TRUE(Visible("MenuCanvas/gameScence/HelInfoBox"));
  // The two info boxes exclude each other: a hell round shows its own in place of the normal one.
  EXPECT_FALSE(Visible("MenuCanvas/gameScence/InfoBox"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("crazyStat"), 1);
}

}  // namespace
}  // namespace menus_test
