/*
 * Builds the seven-day rewards panel from code and opens and closes it. BuildDailyRewardsPanel
 * creates the widget tree once and hands the panel references to its status line, claim button and
 * stamina text; Open refills the status line before showing the panel. The day cells get only
 * placeholders here, since DailyRewardCell takes its day from the name of its parent object.
 */
#include "menus/daily_rewards_panel.h"

#include <string>

#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/daily_login.h"
#include "menus/daily_rewards.h"
#include "menus/date_time_text.h"
#include "menus/menu_router.h"
#include "menus/panel_card.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {

using engine::GameObject;
using engine::Vector2;

void DailyRewardsPanel::Open() {
  // Read again on every opening, so the status follows the current local time and not the time the
  // panel was built.
  if (status) SetLabel(status.get(), DailyStatusText(LocalNow()));
  SetShown(true);
  if (MenuRouter* menu = MenuRouter::Instance()) menu->PlayClick();
}

void DailyRewardsPanel::Close() {
  SetShown(false);
  if (MenuRouter* menu = MenuRouter::Instance()) menu->PlayClick();
}

DailyRewardsPanel* BuildDailyRewardsPanel(GameObject* canvas) {
  GameObject* box = Fill("7day", canvas, false);
  auto* panel = box->AddComponent<DailyRewardsPanel>();
  const Vector2 size{1000.0f, 1420.0f};
  GameObject* card = Card(box, size);
  Label("title", card, {760.0f, 110.0f}, {0.0f, 620.0f}, Tr("DAILY_REWARDS"), 72, kInk);
  CloseButton(card, size, Calls(panel, &DailyRewardsPanel::Close));
  // Days 1 to 6 fill two rows of three and day 7 takes a wide cell below. Day 5 gives row 1,
  // column 1, so its position is (0, 20).
  for (int d = 1; d <= 7; ++d) {
    const bool wide = d == 7;
    const int row = (d - 1) / 3, col = (d - 1) % 3;
    const Vector2 cellSize = wide ? Vector2{900.0f, 300.0f} : Vector2{280.0f, 330.0f};
    const Vector2 pos = wide ? Vector2{0.0f, -340.0f}
                             : Vector2{-300.0f + 300.0f * static_cast<float>(col),
                                       380.0f - 360.0f * static_cast<float>(row)};
    // The slot's name is data: the cell placed under it reads "1" to "7" from there, so renaming a
    // slot or adding a level between them breaks the day lookup.
    GameObject* slot = Node(std::to_string(d), card, cellSize, pos);
    GameObject* cell = Picture("cell", slot, cellSize, {}, "", kNight)->gameObject();
    cell->AddComponent<DailyRewardCell>();
    const float top = cellSize.y * 0.5f - 45.0f;
    Label("Text_has_get", cell, {cellSize.x - 20.0f, 60.0f}, {0.0f, top}, "", 40, kWhite);
    GameObject* notGot = Node("HasNotGet", cell, {cellSize.x - 20.0f, 60.0f}, {0.0f, top});
    Label("Text_has_not_get", notGot, {cellSize.x - 20.0f, 60.0f}, {}, "", 40, kWhite)->gameObject()->SetActive(false);
    Picture("heart", cell, {80.0f, 80.0f}, {-60.0f, 10.0f}, "heart");
    Label("count", cell, {110.0f, 60.0f}, {45.0f, 10.0f}, "", 42, kWhite);
    Picture("staminaIcon", cell, {70.0f, 70.0f}, {-60.0f, -80.0f}, "stamina");
    Label("stamina", cell, {110.0f, 60.0f}, {45.0f, -80.0f}, "", 40, kWhite);
    Picture("mengban", cell, cellSize, {}, "", {0.0f, 0.0f, 0.0f, 0.45f});
    Picture("picHasGot", cell, {120.0f, 120.0f}, {cellSize.x * 0.5f - 60.0f, -cellSize.y * 0.5f + 60.0f}, "icon_check");
    // Twelve units larger than the cell both ways, so a six-unit rim shows on each side.
    GameObject* nice = Picture("nice", cell, {cellSize.x + 12.0f, cellSize.y + 12.0f}, {}, "",
                               {1.0f, 0.8f, 0.25f, 0.35f})
                           ->gameObject();
    Label("today", nice, {cellSize.x - 20.0f, 50.0f}, {0.0f, -cellSize.y * 0.5f + 34.0f}, Tr("COLLECTED_TODAY"), 34,
          kInk);
  }
  GameObject* claim = Node("C", card, {400.0f, 110.0f}, {0.0f, -580.0f});
  // The button only closes the panel; no reward is granted from here.
  engine::Button* ok = Btn("button", claim, {400.0f, 110.0f}, {}, "button_green", Tr("OK"),
                           Calls(panel, &DailyRewardsPanel::Close));
  ok->confirmKey = true;
  panel->claimButton = ok->gameObject();
  panel->status = Label("status", card, {900.0f, 60.0f}, {0.0f, -670.0f}, "", 34, kGreen)->gameObject();
  GameObject* stamina = Node("tili", card, {200.0f, 60.0f}, {300.0f, -580.0f});
  panel->staminaText = Label("text", stamina, {200.0f, 60.0f}, {}, "", 40, kInk)->gameObject();
  return panel;
}

}  // namespace ringfall::menus
