#pragma once
// The VIP offer: its button on the home screen (a badge once bought) and
// the panel that sells it through the desktop's simulated store.

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

// The home screen's VIP button and the badge that replaces it once bought.
struct VipButton {
  engine::Ref<engine::GameObject> button, badge;
};

class VipPanel : public MenuPanel {
 public:
  // Nothing to sell to a VIP.
  void Open();
  void Close();
  // The button or the badge after the profile; the panel goes once bought.
  void Refresh();

  VipButton home;
};

VipButton BuildVipButton(engine::GameObject* home);
VipPanel* BuildVipPanel(engine::GameObject* canvas, const VipButton& home);

}  // namespace ringfall::menus
