/*
 * Builds the home screen's VIP button and badge and the offer panel, and keeps them in step with
 * the profile's vip flag. BuildVipButton has to run first, because BuildVipPanel takes its result
 * and keeps it for Refresh. A click on the button reaches the panel through MenuRouter, and the
 * panel's buy button calls the VipPurchase component that sits on the same object as the panel.
 */
#include "menus/vip_panel.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/gift_shop.h"
#include "menus/menu_router.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"

namespace ringfall::menus {

using engine::GameObject;
using engine::Vector2;

void VipPanel::Open() {
  if (ringfall::profile::Current().vip) return;
  OpenWithClick();
}

void VipPanel::Close() { CloseWithClick(); }

void VipPanel::Refresh() {
  // Button and badge share one place and size, so they get opposite states and never overlap.
  Show(home.button, !ringfall::profile::Current().vip);
  Show(home.badge, ringfall::profile::Current().vip);
  if (ringfall::profile::Current().vip) SetShown(false);
}

VipButton BuildVipButton(GameObject* home) {
  const Vector2 pos{-185.0f, 700.0f}, size{170.0f, 96.0f};
  engine::Button* button = Btn("vipButton", home, size, pos, "button_yellow", "", [] {
    // Looked up at each click, because the panel is built after this button. Without a router or a
    // panel the click does nothing.
    if (MenuRouter* menu = MenuRouter::Instance(); menu && menu->panels.vip) menu->panels.vip->Open();
  });
  Picture("icon", button->gameObject(), {56.0f, 56.0f}, {-45.0f, 4.0f}, "crown");
  Label("Text", button->gameObject(), {90.0f, 70.0f}, {30.0f, 4.0f}, Tr("VIP"), 40, kInk);

  engine::Image* badge = Picture("vipBadge", home, size, pos, "", kNight);
  badge->raycastTarget = false;
  Picture("icon", badge->gameObject(), {56.0f, 56.0f}, {-45.0f, 2.0f}, "crown")->raycastTarget = false;
  Label("Text", badge->gameObject(), {90.0f, 70.0f}, {30.0f, 2.0f}, Tr("VIP"), 40, kGold)->raycastTarget = false;
  // Hidden until Refresh finds the profile's vip flag set.
  badge->gameObject()->SetActive(false);
  // Pinned to the top left corner: {-185, 700} from the centre becomes 355 right of and 260 below
  // that corner.
  PinToScreen(button->gameObject(), {0.0f, 1.0f});
  PinToScreen(badge->gameObject(), {0.0f, 1.0f});
  return {button->gameObject(), badge->gameObject()};
}

VipPanel* BuildVipPanel(GameObject* canvas, const VipButton& home) {
  GameObject* box = Fill("vipBox", canvas, false);
  auto* panel = box->AddComponent<VipPanel>();
  panel->home = home;
  Backdrop(box);
  const Vector2 size{860.0f, 1060.0f};
  GameObject* card = Picture("card", box, size, {}, "", kPaper)->gameObject();
  // Picture turns this off, but the card has to take the pointer itself.
  card->GetComponent<engine::Image>()->raycastTarget = true;
  auto* vip = box->AddComponent<VipPurchase>();
  vip->vipButton = home.button;
  const auto close = Calls(panel, &VipPanel::Close);
  // The centre of the x lies 70 in from the card's top right corner, at {360, 460}.
  engine::Button* x = Btn("close", card, {100.0f, 100.0f}, {size.x * 0.5f - 70.0f, size.y * 0.5f - 70.0f}, "icon_close",
                          "", close);
  x->GetComponent<engine::Image>()->color = kInk;
  x->backKey = true;  // Esc turns the offer down
  Label("title", card, {700.0f, 110.0f}, {0.0f, 410.0f}, Tr("VIP_TITLE"), 66, kInk);
  Picture("crown", card, {220.0f, 220.0f}, {0.0f, 220.0f}, "crown");
  Label("perks", card, {740.0f, 180.0f}, {0.0f, 20.0f}, Tr("VIP_PERKS"), 46, kInk);
  // The click handler keeps a Ref and tests it before buying, instead of holding the raw pointer.
  engine::Ref<VipPurchase> seller(vip);
  Btn(
      "buy", card, {560.0f, 140.0f}, {0.0f, -170.0f}, "button_green", Tr("VIP_BUY", vip->price),
      [seller] {
        if (VipPurchase* v = seller.get()) v->Buy();
      },
      52)
      ->confirmKey = true;
  Label("storeNote", card, {740.0f, 100.0f}, {0.0f, -300.0f}, Tr("STORE_SIMULATED"), 32, kGrey);
  Btn("noThanks", card, {440.0f, 110.0f}, {0.0f, -420.0f}, "button_grey", Tr("NO_THANKS"), close, 42)->backKey = true;
  return panel;
}

}  // namespace ringfall::menus
