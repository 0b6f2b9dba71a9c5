#pragma once
// The revive offer over a death: a paid revive (its price grows with each
// revive), a revive for a watched video, or no thanks. The first death late
// in a level points at the paid revive once.

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class RevivePanel : public MenuPanel {
 public:
  // The death screen's offer (not in hell mode); `percentComplete` of the
  // level was done.
  void Offer(float percentComplete);
  // Charges the price (unless free or revives are unlimited), then revives.
  void Revive(bool free);
  // The pay button: a paid revive when the balance covers it, else a tip.
  void PayWithMoney();
  void WatchVideo();
  void Decline() { SetShown(false); }
  // Draws the pay button disabled, with the reason, while it cannot be paid.
  void ShowAffordable();
  // After a video that paid revive money: the revive, when it now covers it.
  void ReviveIfAffordable();

  engine::Ref<engine::GameObject> pay, payText, payHeart, cost, reason, guide;

 private:
  bool affordable() const;
  int price_ = 0;
};

RevivePanel* BuildRevivePanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
