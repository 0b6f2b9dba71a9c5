#pragma once
// MenuRouter: the menu controller of the game scene. It owns the panels around a
// round (home screen, in-round overlay, second-level panels such as the
// shop and the top-up panel, settings, pause, the message box, the
// skin-progress panel, the hell-mode panel, the ad-wait panel), switches
// between them, keeps the currency labels current, applies the result code
// of a finished rewarded ad and performs the paid or free revive. The ball
// controller reaches it through ringfall::round::IRoundMenu (menu_round_link.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "menus/daily_rewards_panel.h"
#include "menus/hell_mode_panel.h"
#include "menus/home_panel.h"
#include "menus/menu_ads.h"
#include "menus/message_box.h"
#include "menus/notice_panel.h"
#include "menus/pause_panel.h"
#include "menus/records_panels.h"
#include "menus/revive_panel.h"
#include "menus/round_overlay.h"
#include "menus/settings_panel.h"
#include "menus/skin_progress_panel.h"
#include "menus/vip_panel.h"
#include "platform/singleton_manager.h"
#include "round/round_services.h"

namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace ringfall::menus {

class RoundStartAnimation;
class SkinList;

// What the menu asks of the tower controller and the theme switcher; the
// scene that builds the menu sets these (unset ones are skipped).
struct MenuLinks {
  std::function<void()> startGame;                      // TowerController.StartGame()
  std::function<void()> applyTheme;                     // ChangeThemes of the colour manager
  std::function<void(bool following)> cameraFollowing;  // MainCamera.isFolloving
};

// The panels the menu opens and closes, each a component on its root.
struct MenuPanels {
  engine::Ref<SettingsPanel> settings;
  engine::Ref<RecordsPanel> records;
  engine::Ref<PrivacyPanel> privacy;
  engine::Ref<HellModePanel> hellMode;
  engine::Ref<DailyRewardsPanel> dailyRewards;
  engine::Ref<PausePanel> pause;
  engine::Ref<MessageBoxPanel> messageBox;
  engine::Ref<VipPanel> vip;
  engine::Ref<SkinProgressPanel> skinProgress;
  engine::Ref<RevivePanel> revive;
  engine::Ref<HomePanel> home;
  engine::Ref<RoundOverlay> round;
  engine::Ref<NoticePanel> skinTrial, swipeInfo, adWait;
};

class MenuRouter : public ringfall::platform::SingletonManager<MenuRouter> {
 public:
  MenuPanels panels;
  // The camera swoop that starts a round (inactive once played).
  engine::Ref<RoundStartAnimation> roundStart;
  // The shop's skin list.
  engine::Ref<SkinList> skinList;
  // Top-level panels.
  engine::Ref<engine::GameObject> startMask, secondLevel;
  // Labels.
  engine::Ref<engine::GameObject> stageText, shopTitle, crownCount, shopCoinCount, shopSpiritCount;
  // Misc.
  engine::Ref<engine::GameObject> panelCanvas;  // the canvas of the full-screen panels
  engine::Ref<engine::GameObject> clickSound, shopBox, giftList;
  engine::Ref<engine::GameObject> skinsComingSoon;  // the shop's ribbon, with its Animator
  std::vector<std::string> icons;                   // 0: default icon; skinid + 1: skin icons
  ringfall::round::BallController* ball = nullptr;

  // Own state.
  bool paused = false;
  bool roundStarting = false;

  static inline MenuLinks links;
  // Rewarded videos; the default has none and says so in a tip.
  std::shared_ptr<ringfall::round::IRoundAds> ads;
  // The banner under a round; none without an ad layer.
  std::shared_ptr<ringfall::menus::MenuBanner> banner;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Round.
  void StartRound();
  void OnLayerPassed();
  void ShowCurrency();

  // The shop's skin page.
  void OpenSkinPage();
  void CloseSkinPage();

  // Second panels.
  void OpenSecondLevel();
  void CloseSecondLevel();
  // Whether a page of the second-level host (shop, top-up) is up.
  bool SecondLevelOpen() const;
  void OpenShop(int type);
  void CloseShop(int type);
  void OpenTopUp(int type);
  void CloseTopUp();

  // Ads.
  void GrantAdReward(int result);
  // Opens the shop on its gift page and plays the ribbon's "comingSoon".
  void OpenShopGifts();

  // Settings, sound, pause.
  void ToggleMusic();
  void ToggleSound();
  void ShowSoundSwitches();
  void PlayClick();
  void ShowBanner();
  void HideBanner();
};

}  // namespace ringfall::menus
