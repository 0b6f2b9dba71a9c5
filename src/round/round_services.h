#pragma once
// The ball controller's calls into the menu controller, the ad layer and the
// cash-reward client, as small interfaces. The
// defaults stand in until those parts are in the scene: a death offers the
// restart only, no ad is shown, the cash check is a logged no-op.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace ringfall::round {

class IRoundMenu {
 public:
  virtual ~IRoundMenu() = default;

  // Scene start clears the start request (UI.isStartGame).
  virtual void ClearStartRequest() {}
  // The death screen: UI.ShowRevive(percent) prepares the revive offer. The
  // default offers none.
  virtual void ShowRevive(float percentComplete) { (void)percentComplete; }
  // Whether a revive is on offer now (the bot and the desktop read it).
  virtual bool reviveOffered() const { return false; }
  // The menu's revive action (UI.Revive(false)): charges, then BallController.Revive().
  virtual void ReviveFromOffer() {}

  virtual void ShowInfoBox(bool shown) { (void)shown; }      // InfoBox
  virtual void ShowHellInfoBox(bool shown) { (void)shown; }  // HelInfoBox
  virtual void ShowGameScence(bool shown) { (void)shown; }   // gameScence
  // Each passed layer: UI.Play() (hides the stage label, shows the banner).
  virtual void Play() {}
  virtual void updateDataCurrency() {}
  // Hell counters: HELLCURRENTTEXT / HELLREMAINTEXT.
  virtual void SetHellTexts(const std::string& current, const std::string& remain) {
    (void)current;
    (void)remain;
  }
  virtual bool messageboxShown() const { return false; }
  virtual void CloseMessageBox(int ctype) { (void)ctype; }
  virtual void CloseNOADBox(int result) { (void)result; }
  virtual bool isShowingSkin() const { return false; }
  virtual void closeSkinShow() {}
  virtual bool hellModeBoxShown() const { return false; }
  virtual void closeHellModeBox() {}
  virtual void ShopClicked() {}
  virtual void PlayClick() {}
  // Skin icon picture name for icons[index]; empty when out of range.
  virtual std::string icon(int index) const {
    (void)index;
    return {};
  }
  // Where a flying icon of `kind` ("spirit", "revivemoney", "ticket") lands,
  // and the canvas it flies over; without both no icon flies (the default).
  virtual engine::GameObject* IconFlightTarget(const std::string& kind) const {
    (void)kind;
    return nullptr;
  }
  virtual engine::GameObject* IconFlightCanvas() const { return nullptr; }
  // The skin tip: skinText, skinIcon, shown, with skinTipTime seconds.
  virtual void ShowSkinTip(const std::string& text, const std::string& iconName, float seconds) {
    (void)text;
    (void)iconName;
    (void)seconds;
  }
};

class IRoundAds {
 public:
  virtual ~IRoundAds() = default;
  virtual void ShowInterstitial(const std::string& position) { (void)position; }
  virtual void ShowNative(const std::string& position) { (void)position; }
  virtual void HideNative() {}
  // Calls `rewarded` only when the video was watched to the end; the default
  // has no video.
  virtual void ShowRewardVideo(const std::string& position, std::function<void()> rewarded) {
    (void)position;
    (void)rewarded;
  }
};

class ICashCheck {
 public:
  virtual ~ICashCheck() = default;
  // A landing that ends a long fall (the red-packet client's CheckRedPacket).
  virtual void CheckRedPacket();
};

}  // namespace ringfall::round
