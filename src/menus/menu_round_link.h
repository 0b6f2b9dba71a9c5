#pragma once
// The ball controller's view of the menu controller: ringfall::round::IRoundMenu answered by
// the scene's MenuRouter (looked up at each call, so a scene reload is harmless).

#include <string>

#include "round/round_services.h"

namespace ringfall::menus {

class RoundMenuLink : public ringfall::round::IRoundMenu {
 public:
  void ClearStartRequest() override;
  void ShowRevive(float percentComplete) override;
  bool reviveOffered() const override;
  void ReviveFromOffer() override;
  void ShowInfoBox(bool shown) override;
  void ShowHellInfoBox(bool shown) override;
  void ShowGameScence(bool shown) override;
  void Play() override;
  void updateDataCurrency() override;
  void SetHellTexts(const std::string& current, const std::string& remain) override;
  bool messageboxShown() const override;
  void CloseMessageBox(int ctype) override;
  void CloseNOADBox(int result) override;
  bool isShowingSkin() const override;
  void closeSkinShow() override;
  bool hellModeBoxShown() const override;
  void closeHellModeBox() override;
  void ShopClicked() override;
  void PlayClick() override;
  std::string icon(int index) const override;
  void ShowSkinTip(const std::string& text, const std::string& iconName, float seconds) override;
};

}  // namespace ringfall::menus
