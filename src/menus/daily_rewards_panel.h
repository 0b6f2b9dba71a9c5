#pragma once
// The seven-day rewards panel: a cell per day and what today's login
// granted.

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class DailyRewardsPanel : public MenuPanel {
 public:
  void Open();
  void Close();

  engine::Ref<engine::GameObject> status;  // today's grant, and that it is collected
  engine::Ref<engine::GameObject> claimButton, staminaText;
};

DailyRewardsPanel* BuildDailyRewardsPanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
