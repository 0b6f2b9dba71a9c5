#pragma once
// The skin-progress panel: one skin's picture, what unlocks it and how far
// the player is; OK (or the store's purchase for a paid skin) and a trial
// of the locked skin. While it is up the round waits as under an ad.

#include <string>

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class SkinProgressPanel : public MenuPanel {
 public:
  // Skin `skinId` with `now` of `need` done (no bar when both are 0).
  void Open(int skinId, int now, int need, const std::string& text);
  // Back to the page it was opened from: the skin list, or home.
  void Close();
  // Wears the shown (locked) skin for a while and says so.
  void TryOn();
  void BuyShown();

  bool showing() const { return showing_; }
  int shownSkin() const { return shownSkin_; }

  engine::Ref<engine::GameObject> icon, text, bar, barFill, rate, ok, buy;

 private:
  bool showing_ = false;
  int shownSkin_ = -1;
};

SkinProgressPanel* BuildSkinProgressPanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
