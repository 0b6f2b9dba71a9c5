#pragma once
// The pause panel over a round: scaled time stops while it is up; it goes
// on with the round or leaves it for the home screen.

#include "menus/menu_panel.h"

namespace ringfall::menus {

class PausePanel : public MenuPanel {
 public:
  void Open();
  void Resume();
  // Resumes, then leaves the round for home.
  void GoHome();
};

PausePanel* BuildPausePanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
