#pragma once
// The hell-mode panel: the stage list, the tickets a stage costs and a
// video that earns one more.

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class HellModePanel : public MenuPanel {
 public:
  // Shows the stored tickets and the panel; not while a round is starting.
  void Open();
  void Close();
  void ShowTickets(int tickets);
  // The ticket video: one ticket when watched to the end.
  void WatchTicketVideo();

  engine::Ref<engine::GameObject> tickets;
};

HellModePanel* BuildHellModePanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
