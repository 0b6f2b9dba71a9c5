/*
 * Shows and hides menu objects and plays the menu's click, quietly skipping the sound without a
 * router and the switch without an object.
 */
#include "menus/menu_panel.h"

#include "menus/menu_router.h"

namespace ringfall::menus {

void MenuPanel::OpenWithClick() {
  SetShown(true);
  PlayMenuClick();
}

void MenuPanel::CloseWithClick() {
  SetShown(false);
  PlayMenuClick();
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* o = go.get()) o->SetActive(shown);
}

void PlayMenuClick() {
  if (MenuRouter* menu = MenuRouter::Instance()) menu->PlayClick();
}

}  // namespace ringfall::menus
