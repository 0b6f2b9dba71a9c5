#include "ui/menu_round_link.h"

#include "ui/menu_controller.h"
#include "ui/widget_kit.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* o = go.get()) o->SetActive(shown);
}
}  // namespace

void UiRoundMenu::ClearStartRequest() {
  if (UI* ui = UI::Instance()) ui->isStartGame = false;
}

void UiRoundMenu::ShowRevive(float percentComplete) {
  if (UI* ui = UI::Instance(); ui && ui->panels.revive) ui->panels.revive->Offer(percentComplete);
}

bool UiRoundMenu::reviveOffered() const {
  UI* ui = UI::Instance();
  return ui && ui->panels.revive && ui->panels.revive->shown();
}

void UiRoundMenu::ReviveFromOffer() {
  if (UI* ui = UI::Instance(); ui && ui->panels.revive) ui->panels.revive->PayWithMoney();
}

void UiRoundMenu::ShowInfoBox(bool shown) {
  if (UI* ui = UI::Instance()) {
    Show(ui->InfoBox, shown);
    // The swipe hint belongs to a running round; the next round shows it again.
    if (!shown) Show(ui->swipeHint, false);
  }
}

void UiRoundMenu::ShowHellInfoBox(bool shown) {
  if (UI* ui = UI::Instance()) Show(ui->HelInfoBox, shown);
}

void UiRoundMenu::ShowGameScence(bool shown) {
  if (UI* ui = UI::Instance()) Show(ui->gameScence, shown);
}

void UiRoundMenu::Play() {
  if (UI* ui = UI::Instance()) ui->Play();
}

void UiRoundMenu::updateDataCurrency() {
  if (UI* ui = UI::Instance()) ui->updateDataCurrency();
}

void UiRoundMenu::SetHellTexts(const std::string& current, const std::string& remain) {
  if (UI* ui = UI::Instance()) {
    ui::kit::SetLabel(ui->hellCurrentText.get(), current);
    ui::kit::SetLabel(ui->hellRemainText.get(), remain);
  }
}

bool UiRoundMenu::messageboxShown() const {
  UI* ui = UI::Instance();
  return ui && ui->panels.messageBox && ui->panels.messageBox->shown();
}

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

std::string UiRoundMenu::icon(int index) const {
  UI* ui = UI::Instance();
  if (!ui || index < 0 || index >= static_cast<int>(ui->icons.size())) return {};
  return ui->icons[static_cast<size_t>(index)];
}

void UiRoundMenu::ShowSkinTip(const std::string& text, const std::string& iconName, float seconds) {
  if (UI* ui = UI::Instance()) ui->ShowSkinTipNow(text, iconName, seconds);
}
