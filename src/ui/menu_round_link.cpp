/*
 * Passes the ball controller's menu requests on to the menu controller and its panels. Each call
 * looks up UI::Instance() afresh and keeps no pointer, so the link holds no state and may outlive
 * the menu. With no controller, commands do nothing, questions answer false and the icon name
 * comes back empty.
 */
#include "ui/menu_round_link.h"

#include "ui/menu_controller.h"
#include "ui/widget_kit.h"

void UiRoundMenu::ClearStartRequest() {
  if (UI* ui = UI::Instance()) ui->isStartGame = false;
}

void UiRoundMenu::ShowRevive(float percentComplete) {
  if (UI* ui = UI::Instance(); ui && ui->panels.revive) ui->panels.revive->Offer(percentComplete);
}

// True only while the offer is on screen; a missing panel counts as not offered.
bool UiRoundMenu::reviveOffered() const {
  UI* ui = UI::Instance();
  return ui && ui->panels.revive && ui->panels.revive->shown();
}

// Takes the money route of the offer, so the panel's own payment rules apply to it.
void UiRoundMenu::ReviveFromOffer() {
  if (UI* ui = UI::Instance(); ui && ui->panels.revive) ui->panels.revive->PayWithMoney();
}

void UiRoundMenu::ShowInfoBox(bool shown) {
  UI* ui = UI::Instance();
  // The local variable ui hides the namespace in ordinary use, but a name before :: is looked up
  // only among namespaces and types, so ui::RoundOverlay still resolves.
  if (ui::RoundOverlay* round = ui ? ui->panels.round.get() : nullptr) {
    round->ShowHeader(shown);
    // The swipe hint belongs to a running round; the next round shows it again.
    if (!shown) round->ShowSwipeHint(false);
  }
}

void UiRoundMenu::ShowHellInfoBox(bool shown) {
  if (UI* ui = UI::Instance(); ui && ui->panels.round) ui->panels.round->ShowHellHeader(shown);
}

void UiRoundMenu::ShowGameScence(bool shown) {
  if (UI* ui = UI::Instance()) ui::ShowPanel(ui->panels.round, shown);
}

void UiRoundMenu::Play() {
  if (UI* ui = UI::Instance()) ui->Play();
}

void UiRoundMenu::updateDataCurrency() {
  if (UI* ui = UI::Instance()) ui->updateDataCurrency();
}

void UiRoundMenu::SetHellTexts(const std::string& current, const std::string& remain) {
  if (UI* ui = UI::Instance(); ui && ui->panels.round) ui->panels.round->SetHellTexts(current, remain);
}

bool UiRoundMenu::messageboxShown() const {
  UI* ui = UI::Instance();
  return ui && ui->panels.messageBox && ui->panels.messageBox->shown();
}

// Only a ctype of 1 closes the box as confirmed; 0, 2 or any other value passes false.
void UiRoundMenu::CloseMessageBox(int ctype) {
  if (UI* ui = UI::Instance(); ui && ui->panels.messageBox) ui->panels.messageBox->Close(ctype == 1);
}

void UiRoundMenu::CloseNOADBox(int result) {
  if (UI* ui = UI::Instance()) ui->CloseNOADBox(result);
}

bool UiRoundMenu::isShowingSkin() const {
  UI* ui = UI::Instance();
  return ui && ui->panels.skinProgress && ui->panels.skinProgress->showing();
}

void UiRoundMenu::closeSkinShow() {
  if (UI* ui = UI::Instance(); ui && ui->panels.skinProgress) ui->panels.skinProgress->Close();
}

bool UiRoundMenu::hellModeBoxShown() const {
  UI* ui = UI::Instance();
  return ui && ui->panels.hellMode && ui->panels.hellMode->shown();
}

void UiRoundMenu::closeHellModeBox() {
  if (UI* ui = UI::Instance(); ui && ui->panels.hellMode) ui->panels.hellMode->Close();
}

void UiRoundMenu::ShopClicked() {
  if (UI* ui = UI::Instance()) ui->ShopClicked();
}

void UiRoundMenu::PlayClick() {
  if (UI* ui = UI::Instance()) ui->PlayClick();
}

// Slot 0 is the default icon and a skin's icon sits at its id plus one, so skin 4 is index 5. A
// negative index, or one past the end, gives an empty string.
std::string UiRoundMenu::icon(int index) const {
  UI* ui = UI::Instance();
  if (!ui || index < 0 || index >= static_cast<int>(ui->icons.size())) return {};
  return ui->icons[static_cast<size_t>(index)];
}

void UiRoundMenu::ShowSkinTip(const std::string& text, const std::string& iconName, float seconds) {
  if (UI* ui = UI::Instance(); ui && ui->panels.round) ui->panels.round->ShowTip(text, iconName, seconds);
}
