/*
 * Stops and restarts the game clock together with the menu's paused flag. Open sets both and
 * Resume undoes both, so the panel has to be left through Resume or GoHome: hiding it alone would
 * leave time at zero, since the time scale is global and outlives the panel.
 */
#include "menus/pause_panel.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/menu_router.h"
#include "menus/panel_card.h"
#include "menus/widget_kit.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using engine::GameObject;

void PausePanel::Open() {
  engine::Time::timeScale = 0.0f;
  if (MenuRouter* menu = MenuRouter::Instance()) menu->paused = true;
  SetShown(true);
}

void PausePanel::Resume() {
  engine::Time::timeScale = 1.0f;
  if (MenuRouter* menu = MenuRouter::Instance()) menu->paused = false;
  SetShown(false);
}

void PausePanel::GoHome() {
  // Comes first so that time runs again before the round is left, and even when there is no menu
  // to go home with.
  Resume();
  MenuRouter* menu = MenuRouter::Instance();
  if (!menu) return;
  // The finish screen is put away before the ball goes home, so it does not stay up over the home
  // screen.
  if (menu->ball) menu->ball->ShowFinishScreen(false);
  menu->PlayClick();
  if (menu->ball) menu->ball->GoHome();
}

PausePanel* BuildPausePanel(GameObject* canvas) {
  GameObject* box = Fill("pauseMask", canvas, false);
  auto* panel = box->AddComponent<PausePanel>();
  GameObject* card = Card(box, {800.0f, 760.0f});
  Label("title", card, {700.0f, 120.0f}, {0.0f, 250.0f}, Tr("PAUSED"), 80, kInk);
  engine::Button* resume = Btn("continue", card, {560.0f, 150.0f}, {0.0f, 40.0f}, "button_green", Tr("CONTINUE"),
                               Calls(panel, &PausePanel::Resume));
  // Back and confirm both continue the round; leaving it takes a press on the home button.
  resume->backKey = resume->confirmKey = true;
  Btn("home", card, {560.0f, 150.0f}, {0.0f, -170.0f}, "button_blue", Tr("HOME"), Calls(panel, &PausePanel::GoHome));
  return panel;
}

}  // namespace ringfall::menus
