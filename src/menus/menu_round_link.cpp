/*
 * Passes the round code's menu calls on to the live MenuRouter or to one of its panels. The class
 * keeps no state: each method asks MenuRouter::Instance() again and, where it reaches into a
 * panel, tests that panel before using it. With no router or no panel, commands do nothing and
 * queries answer false or an empty string.
 */
#include "menus/menu_round_link.h"

#include "menus/menu_router.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {

void RoundMenuLink::ClearStartRequest() {
  if (MenuRouter* ui = MenuRouter::Instance()) ui->roundStarting = false;
}

void RoundMenuLink::ShowRevive(float percentComplete) {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.revive) ui->panels.revive->Offer(percentComplete);
}

bool RoundMenuLink::reviveOffered() const {
  MenuRouter* ui = MenuRouter::Instance();
  return ui && ui->panels.revive && ui->panels.revive->shown();
}

void RoundMenuLink::ReviveFromOffer() {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.revive) ui->panels.revive->PayWithMoney();
}

void RoundMenuLink::ShowInfoBox(bool shown) {
  MenuRouter* ui = MenuRouter::Instance();
  // One pointer covers both missing cases: it is null when there is no router and when the router
  // has no overlay.
  if (ringfall::menus::RoundOverlay* round = ui ? ui->panels.round.get() : nullptr) {
    round->ShowHeader(shown);
    // The swipe hint belongs to a running round; the next round shows it again.
    if (!shown) round->ShowSwipeHint(false);
  }
}

void RoundMenuLink::ShowHellInfoBox(bool shown) {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.round) ui->panels.round->ShowHellHeader(shown);
}

void RoundMenuLink::ShowGameScence(bool shown) {
  if (MenuRouter* ui = MenuRouter::Instance()) ringfall::menus::ShowPanel(ui->panels.round, shown);
}

// Starts no round: OnLayerPassed hides the stage text, closes open settings and shows the banner.
void RoundMenuLink::Play() {
  if (MenuRouter* ui = MenuRouter::Instance()) ui->OnLayerPassed();
}

void RoundMenuLink::updateDataCurrency() {
  if (MenuRouter* ui = MenuRouter::Instance()) ui->ShowCurrency();
}

void RoundMenuLink::SetHellTexts(const std::string& current, const std::string& remain) {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.round) ui->panels.round->SetHellTexts(current, remain);
}

bool RoundMenuLink::messageboxShown() const {
  MenuRouter* ui = MenuRouter::Instance();
  return ui && ui->panels.messageBox && ui->panels.messageBox->shown();
}

// Only ctype 1 passes true to Close; any other value, such as 0 or 2, passes false.
void RoundMenuLink::CloseMessageBox(int ctype) {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.messageBox) ui->panels.messageBox->Close(ctype == 1);
}

// The code picks the reward in GrantAdReward: 1 stamina, 2 or 4 revive money, 5 a hell ticket.
// Code 3 adds nothing but can revive a dead ball.
void RoundMenuLink::CloseNOADBox(int result) {
  if (MenuRouter* ui = MenuRouter::Instance()) ui->GrantAdReward(result);
}

bool RoundMenuLink::isShowingSkin() const {
  MenuRouter* ui = MenuRouter::Instance();
  return ui && ui->panels.skinProgress && ui->panels.skinProgress->showing();
}

void RoundMenuLink::closeSkinShow() {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.skinProgress) ui->panels.skinProgress->Close();
}

bool RoundMenuLink::hellModeBoxShown() const {
  MenuRouter* ui = MenuRouter::Instance();
  return ui && ui->panels.hellMode && ui->panels.hellMode->shown();
}

void RoundMenuLink::closeHellModeBox() {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.hellMode) ui->panels.hellMode->Close();
}

void RoundMenuLink::ShopClicked() {
  if (MenuRouter* ui = MenuRouter::Instance()) ui->OpenShopGifts();
}

void RoundMenuLink::PlayClick() {
  if (MenuRouter* ui = MenuRouter::Instance()) ui->PlayClick();
}

std::string RoundMenuLink::icon(int index) const {
  MenuRouter* ui = MenuRouter::Instance();
  // The index is tested while still signed, since a negative one would become a huge size_t in the
  // cast below. With 3 icons, index 2 gives the last name and 3 gives an empty string.
  if (!ui || index < 0 || index >= static_cast<int>(ui->icons.size())) return {};
  return ui->icons[static_cast<size_t>(index)];
}

void RoundMenuLink::ShowSkinTip(const std::string& text, const std::string& iconName, float seconds) {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.round)
    ui->panels.round->ShowTip(text, iconName, seconds);
}

}  // namespace ringfall::menus
