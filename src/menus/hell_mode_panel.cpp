/*
 * Builds the hell-mode panel and runs its ticket count and ticket video. Opening copies the stored
 * ticket count into the live profile, prints it and shows the panel; activating the root object
 * also lets the HellStageList under it rebuild its cells. Closing just hides the root, so the
 * widgets are built once and reused.
 */
#include "menus/hell_mode_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/hell_stage_list.h"
#include "menus/menu_router.h"
#include "menus/panel_card.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

using engine::GameObject;
using engine::Vector2;

void HellModePanel::Open() {
  if (const MenuRouter* menu = MenuRouter::Instance(); menu && menu->roundStarting) return;
  // The stored count replaces the profile's copy, so a change made only in the profile is
  // overwritten here.
  ringfall::profile::Current().hellTickets = ringfall::profile::kHellTickets.Get();
  ShowTickets(ringfall::profile::Current().hellTickets);
  SetShown(true);
}

void HellModePanel::Close() { SetShown(false); }

void HellModePanel::ShowTickets(int count) { SetLabel(tickets.get(), Cat("x", count)); }

void HellModePanel::WatchTicketVideo() {
  MenuRouter* menu = MenuRouter::Instance();
  if (!menu) return;
  menu->PlayClick();
  menu->ads->ShowRewardVideo("HellTicket", [] {
    // The router is looked up again because the callback can run after the menu it was pressed in
    // has gone; without a router the reward is skipped.
    if (MenuRouter* m = MenuRouter::Instance()) m->GrantAdReward(5);
  });
}

HellModePanel* BuildHellModePanel(GameObject* canvas) {
  GameObject* box = Fill("hellModeBox", canvas, false);
  auto* panel = box->AddComponent<HellModePanel>();
  const Vector2 size{1020.0f, 1640.0f};
  GameObject* card = Card(box, size, {}, kNight);
  Label("title", card, {760.0f, 110.0f}, {0.0f, 720.0f}, Tr("HELL_MODE"), 76, kGold);
  CloseButton(card, size, Calls(panel, &HellModePanel::Close), kWhite);
  Picture("ticketIcon", card, {90.0f, 90.0f}, {-120.0f, 600.0f}, "ticket");
  panel->tickets = Label("hellTickets", card, {200.0f, 80.0f}, {10.0f, 600.0f}, "x3", 52, kWhite)->gameObject();
  Btn("ticketVideo", card, {320.0f, 100.0f}, {300.0f, 600.0f}, "button_yellow", Tr("WATCH_VIDEO"),
      Calls(panel, &HellModePanel::WatchTicketVideo), 36, kInk);
  GameObject* host = Node("HellStage", card, {940.0f, 1300.0f}, {0.0f, -150.0f});
  auto* stages = host->AddComponent<HellStageList>();
  stages->itemList = ScrollList("view", host, {940.0f, 1300.0f}, {});
  return panel;
}

}  // namespace ringfall::menus
