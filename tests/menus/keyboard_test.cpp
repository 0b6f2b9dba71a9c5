// The keyboard and the mouse wheel on the menus: Esc as the phone's back key
// on every panel and in a round, Space / Enter as the screen's main button,
// the wheel scrolling the list under the pointer.

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "menu_fixture.h"
#include "menus/key_actions.h"
#include "menus/menu_router.h"
#include "menus/screen_opener.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

TEST_F(MenuSceneTest, EscClosesEveryPanelItsCloseButtonWould) {
  struct Case {
    const char* screen;
    const char* panel;  // shown once opened, gone after Esc
  } cases[] = {{"settings", "MenuPanels/settingBox"},
               {"hell", "MenuPanels/hellModeBox"},
               {"daily", "MenuPanels/7day"},
               {"shop", "MenuPanels/secondFuncBox/ShopBox"},
               {"skins", "MenuPanels/secondFuncBox/ShopBox"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    TearDown();
    SetUp();
    Load();
    ringfall::menus::ScreenOpener* opener =
        engine::GameObject::Create("opener")->AddComponent<ringfall::menus::ScreenOpener>();
    opener->screen = c.screen;
    ASSERT_TRUE(RunUntil([&] { return opener->done(); }));
    Frames(2);
    ASSERT_TRUE(Visible(c.panel));
    EXPECT_TRUE(ringfall::menus::PressBackKey());
    Frames(30);
    EXPECT_FALSE(Visible(c.panel));
    EXPECT_TRUE(Visible("MenuCanvas/mainScence")) << "back on the home screen";
  }
}

TEST_F(MenuSceneTest, EnterPlaysEscPausesAndEscOrEnterResumes) {
  Load();
  EXPECT_FALSE(ringfall::menus::PressBackKey()) << "nothing to go back from on the home screen";
  ASSERT_TRUE(ringfall::menus::PressConfirmKey());
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }));
  EXPECT_EQ(startGames, 1);
  ASSERT_TRUE(ringfall::menus::PressBackKey());
  EXPECT_TRUE(menu()->paused);
  EXPECT_TRUE(Visible("MenuPanels/pauseMask"));
  Frames(30);  // the panel has come in
  // The pause button lies under the pause panel now: Esc answers with the panel.
  ASSERT_TRUE(ringfall::menus::PressBackKey());
  EXPECT_FALSE(menu()->paused);
  ASSERT_TRUE(ringfall::menus::PressBackKey());
  Frames(30);
  ASSERT_TRUE(ringfall::menus::PressConfirmKey());
  EXPECT_FALSE(menu()->paused);
}

TEST_F(MenuSceneTest, TheWheelScrollsTheListUnderThePointer) {
  Load();
  ringfall::menus::ScreenOpener* opener =
      engine::GameObject::Create("opener")->AddComponent<ringfall::menus::ScreenOpener>();
  opener->screen = "hell";
  ASSERT_TRUE(RunUntil([&] { return opener->done(); }));
  Frames(2);
  engine::GameObject* view = Find("MenuPanels/hellModeBox/card/HellStage/view");
  ASSERT_NE(view, nullptr);
  engine::UiNodeFrame frame;
  ASSERT_TRUE(engine::FrameOf(*view, frame));
  const engine::Vector2 middle = frame.toScreen.Apply(frame.rect.center());
  engine::RectTransform* content = engine::RectTransform::Of(*view->transform()->GetChild(0)->gameObject());
  const float top = content->anchoredPosition().y;
  ASSERT_TRUE(engine::EventSystem::Scroll(middle, -2.0f));  // two notches down
  Frames(1);
  const float down = content->anchoredPosition().y;
  EXPECT_GT(down, top + 100.0f) << "the content moved up: later stages came into view";
  ASSERT_TRUE(engine::EventSystem::Scroll(middle, 50.0f));
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition().y, top, 1.0f) << "never past the list's top";
  EXPECT_FALSE(engine::EventSystem::Scroll({1.0f, 1.0f}, -2.0f)) << "no list under the pointer there";
}

}  // namespace
}  // namespace menus_test
