/*
 * Holds the round while a skin's unlock progress is on view, then hands it back.
 * BuildSkinProgressPanel creates the widgets and wires the buttons, Open fills them and saves the
 * round's state before setting ShowingAd, and Close restores that state and picks the pages to
 * show. Open and Close therefore belong in pairs. TryOn and BuyShown act on the skin id that the
 * last Open stored.
 */
#include "menus/skin_progress_panel.h"

#include <string>

#include "ball/fx.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/menu_router.h"
#include "menus/panel_card.h"
#include "menus/simulated_store.h"
#include "menus/skin_catalog.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// An empty reference or an object without an Image is passed over.
void Sprite(const Ref<GameObject>& go, const std::string& sprite) {
  if (engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

// Works without a MenuRouter too, but then the icon stays as it was and no click is played.
void SkinProgressPanel::Open(int skinId, int now, int need, const std::string& description) {
  MenuRouter* menu = MenuRouter::Instance();
  if (menu) ringfall::menus::Show(menu->stageText, false);
  showing_ = true;
  shownSkin_ = skinId;
  // Save first, then overwrite: Close has no other record of the state to return to.
  BallController::roundState.stateBeforeAd = BallController::roundState.state;
  BallController::roundState.state = BallController::PlayState::ShowingAd;
  SetLabel(rate.get(), std::to_string(now) + Cat("/", need));
  SetLabel(text.get(), description);
  // 3 of 10 fills 0.3 of the bar. A `need` of 0 gives an empty bar instead of a division by zero.
  ballfx::SetFill(barFill.get(), need != 0 ? static_cast<float>(now) / static_cast<float>(need) : 0.0f);
  if (menu) {
    const std::vector<std::string>& icons = menu->icons;
    // The icon list is shifted by one: skin 7 uses icons[8]. Entry 0 stands in for an id with no
    // icon, and an id of -1 lands on it without a warning.
    const size_t index = static_cast<size_t>(skinId + 1);
    if (skinId + 1 >= 0 && index < icons.size()) {
      Sprite(icon, icons[index]);
    } else if (!icons.empty()) {
      engine::Log::Warning(Cat("[UI] showSkin: no icon for skin ", skinId));
      Sprite(icon, icons[0]);
    }
  }
  ringfall::menus::Show(bar, !(now == 0 && need == 0));
  // A paid skin offers the store's purchase in place of OK.
  float price = 0.0f;
  const CSV& skins = GameConfig::skindata();
  // Rows count from 1 up to and including `length`. A skin with no row keeps the price 0 and so
  // counts as not paid; if an id came twice, the later row would win.
  for (int row = 1; row <= skins.length; ++row) {
    if (skins.getInt(row, "skinid") == skinId) price = skins.getFloat(row, "cash");
  }
  // A paid skin the player already owns gets the plain OK button.
  const bool paid = price > 0.0f && !ringfall::profile::Current().HasSkin(skinId);
  ringfall::menus::Show(ok, !paid);
  ringfall::menus::Show(buy, paid);
  if (paid) SetLabel(buy.get(), Tr("BUY_FOR", PriceText(price)));
  SetShown(true);
  if (menu) menu->PlayClick();
}

// The state is restored first because the choice of pages below reads it. Without a MenuRouter the
// panel is still hidden, but no page changes.
void SkinProgressPanel::Close() {
  BallController::roundState.state = BallController::roundState.stateBeforeAd;
  showing_ = false;
  MenuRouter* menu = MenuRouter::Instance();
  if (menu) ringfall::menus::Show(menu->stageText, true);
  SetShown(false);
  if (!menu) return;
  const BallController::PlayState state = BallController::roundState.state;
  if (state != BallController::PlayState::Playing && state != BallController::PlayState::Dead)
    ShowPanel(menu->panels.round, false);
  // Home is hidden in each case and comes back only when the round is Waiting and no second-level
  // page is open; opened from such a page, the panel gives way to that page.
  ShowPanel(menu->panels.home, false);
  menu->PlayClick();
  if (state == BallController::PlayState::Waiting && !menu->SecondLevelOpen()) ShowPanel(menu->panels.home, true);
}

// Closes first, so the round has its own state back before the skin changes. An id below 0, as
// before the first Open, does no more than close.
void SkinProgressPanel::TryOn() {
  const int id = shownSkin_;
  Close();
  if (id < 0) return;
  ringfall::profile::Current().ShowSkin(id);
  // The trial flag and the level it began on go both into the live profile and into the stored
  // keys; keep the two in step.
  ringfall::profile::Current().testedSkinState = 1;
  ringfall::profile::Current().testedSkinLevel = ringfall::profile::Current().level;
  ringfall::profile::kTestedSkinState.Set(1);
  ringfall::profile::kTestedSkinLevel.Set(ringfall::profile::Current().level);
  if (MenuRouter* menu = MenuRouter::Instance(); menu && menu->panels.skinTrial) menu->panels.skinTrial->SetShown(true);
}

void SkinProgressPanel::BuyShown() { BuyPaidSkin(shownSkin_); }

SkinProgressPanel* BuildSkinProgressPanel(GameObject* canvas) {
  GameObject* box = Fill("skinBox", canvas, false);
  auto* panel = box->AddComponent<SkinProgressPanel>();
  const Vector2 size{860.0f, 900.0f};
  GameObject* card = Card(box, size);
  CloseButton(card, size, Calls(panel, &SkinProgressPanel::Close));
  panel->icon = Picture("showSkinIcon", card, {280.0f, 280.0f}, {0.0f, 200.0f}, "skin_00")->gameObject();
  panel->text = Label("SKINSSHOWTEXT", card, {760.0f, 160.0f}, {0.0f, -40.0f}, "", 46, kInk)->gameObject();
  // The fill and the rate label are children of the bar, so hiding the bar in Open hides them as
  // well.
  GameObject* bar = Picture("SKINSSHOWTBAR", card, {640.0f, 56.0f}, {0.0f, -200.0f}, "bar_bg")->gameObject();
  panel->bar = bar;
  auto* fill = Picture("fill", bar, {640.0f, 56.0f}, {}, "bar_fill");
  fill->fillMethod = engine::FillMethod::Horizontal;
  panel->barFill = fill->gameObject();
  panel->rate = Label("SKINSSHOWTRATEEXT", bar, {300.0f, 56.0f}, {}, "", 38, kInk)->gameObject();
  engine::Button* ok = Btn("ok", card, {340.0f, 120.0f}, {-190.0f, -340.0f}, "button_green", Tr("OK"),
                           Calls(panel, &SkinProgressPanel::Close));
  // OK and buy sit in the same spot and both answer the confirm key, so just one of them may be
  // active at a time. Buy starts hidden and Open switches between them.
  ok->confirmKey = true;
  panel->ok = ok->gameObject();
  // A paid skin is bought here instead (shown in place of OK).
  engine::Button* buy = Btn("buy", card, {340.0f, 120.0f}, {-190.0f, -340.0f}, "button_green", Tr("BUY_FOR", "0"),
                            Calls(panel, &SkinProgressPanel::BuyShown), 40);
  buy->confirmKey = true;
  buy->gameObject()->SetActive(false);
  panel->buy = buy->gameObject();
  // Wear the locked skin for a while (not kept as the equipped one).
  Btn("try", card, {340.0f, 120.0f}, {190.0f, -340.0f}, "button_yellow", Tr("TRY_IT"),
      Calls(panel, &SkinProgressPanel::TryOn), 44, kInk);
  return panel;
}

}  // namespace ringfall::menus
