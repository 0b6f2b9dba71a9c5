#pragma once
// UI: the menu controller of the game scene. It owns the panels around a
// round (home screen, in-round overlay, second-level panels such as the
// shop and the top-up panel, settings, pause, the message box, the
// skin-progress panel, the hell-mode panel, the ad-wait panel), switches
// between them, keeps the currency labels current, applies the result code
// of a finished rewarded ad and performs the paid or free revive. The ball
// controller reaches it through IRoundMenu (menu_round_link.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ball/round_services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "platform/singleton_manager.h"
#include "ui/settings_panel.h"

class mc;

namespace UI_Callback {
using Click = std::function<void()>;
}

// What the menu asks of the tower controller and the theme switcher; the
// scene that builds the menu sets these (unset ones are skipped).
struct MenuLinks {
  std::function<void()> startGame;              // Base.StartGame()
  std::function<void()> applyTheme;             // ChangeThemes of the colour manager
  std::function<void(bool following)> cameraFollowing;  // MainCamera.isFolloving
};

namespace ui {

// The panels the menu opens and closes, each a component on its root.
struct MenuPanels {
  engine::Ref<SettingsPanel> settings;
};

}  // namespace ui

class UI : public SingletonManager<UI> {
 public:
  ui::MenuPanels panels;
  // Top-level panels.
  engine::Ref<engine::GameObject> mainScence, gameScence, MM, InfoBox, HelInfoBox, secondFuncBox, skinBox,
      ADBox, hellModeBox, skillInfoBox, skinChanceBox, pauseMask, sevenDayBox, reviveBox, reviveGuide;
  // Message box.
  engine::Ref<engine::GameObject> messagebox, messageText, messageTitle, messageYes, messageNo, messageClose,
      messageBG, messageICON;
  // Skin-progress panel.
  engine::Ref<engine::GameObject> SKINSSHOWTEXT, SKINSSHOWTRATEEXT, SKINSSHOWTBAR, SKINSSHOWTBARIMG, showSkinIcon;
  std::vector<engine::Ref<engine::GameObject>> SKINSHOWLIST, SKINHIDELIST;
  // Labels.
  engine::Ref<engine::GameObject> startGameLevel, stageText, spiritCount, spiritRemainTime, ReviveCount, hellTickets,
      shopTitle, coinCount, crownCount, shopCoinCount, shopSpiritCount, reviveCost, hellCurrentText, hellRemainText;
  // Settings.
  engine::Ref<engine::GameObject> musicButton, soundButton;
  std::string haveMusicImg = "icon_music_on", noMusicImg = "icon_music_off", haveSoundImg = "icon_sound_on",
              noSoundImg = "icon_sound_off";
  // Misc.
  engine::Ref<engine::GameObject> panelCanvas;  // the canvas of the full-screen panels
  engine::Ref<engine::GameObject> click, skinTip, skinTipText, skinTipIcon, startGameAgree, shopShowControll,
      _giftShop, swipeHint;
  engine::Ref<engine::GameObject> skinsComingSoon;  // the shop's ribbon, with its Animator
  engine::Ref<engine::GameObject> _VIP_Button, vipBadge, vipBox;
  std::vector<std::string> icons;  // 0: default icon; skinid + 1: skin icons
  float skinTipTime = 0.0f;
  mc* _mc = nullptr;

  // Own state.
  bool isShowingSkin = false;
  bool isHaveMusic = false, isHaveSound = false;
  bool isPause = false;
  bool isVibrate = true;
  int messageboxType = 0;
  UI_Callback::Click _callback;
  int _reviveMoneyCount = 0;
  int shownSkin = -1;  // the skin of the skin-progress panel
  bool isStartGame = false;

  static inline MenuLinks links;
  // The rewarded-video prompt; the default finds no ad and says so in a tip.
  std::shared_ptr<IRoundAds> ads;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Round.
  void GamePlay();
  void Play();
  void ShowRevive(float fPerCompelete);
  void Revive(bool free);
  // The revive panel's pay button: a paid revive when the balance covers it.
  void ReviveByMoney();
  // Draws the pay button disabled, with the reason, while the revive cannot be paid.
  void ShowReviveAffordable();
  // The revive panel's video button (ad result 3 when watched).
  void ReviveByVideo();
  void updateDataCurrency();
  void updateDataSpirit();
  void updateRivive();

  // Message box.
  void MessageBox(const std::string& text, const std::string& title, UI_Callback::Click callback);
  void MessageBoxYes_No(const std::string& text, const std::string& title, UI_Callback::Click yes,
                        UI_Callback::Click no, int iconId);
  void CloseMessageBox(int ctype);

  // Skin-progress panel, skin page, skin trial.
  void showSkin(int skinid, int now, int need, const std::string& text);
  void closeSkinShow();
  void OpenSkinBox();
  void showSkinChance();
  void closeSkinChance();
  void CloseSkinBox();
  void UpdateSkinBox();

  // Second panels.
  void OpenSecondBox();
  void CloseSecondBox();
  void OpenGiftBox(int type);
  void CloseGiftBox(int type);
  void OpenResourceBox(int type);
  void CloseRsourceBox();

  // Hell mode.
  void showHellModeBox();
  void closeHellModeBox();

  // Ads.
  void CloseNOADBox(int result);
  void OpenADBox();
  // Opens the shop on its gift page and plays the ribbon's "comingSoon".
  void ShopClicked();
  void StartRateUs() {}

  // Settings, sound, pause.
  void OnMusicButtonClick();
  void OnSoundButtonClick();
  void RefreshMusicAndSound();
  void OnPauseButtonClick();
  void OnGoOnButtonClick();
  void OnPauseGoHomeButtonClick();
  void showMainMenu();
  void showSkillInfoBox();
  void closeSkillInfoBox();
  // The settings page's leaderboard: the local records panel.
  void ShowGC();
  void CloseRecordsBox();
  // The privacy policy, as in-game text.
  void OnAgreeOpenUrl();
  void ClosePrivacyBox();
  engine::Ref<engine::GameObject> recordsBox, privacyBox;

  // VIP: the offer panel, and the home screen's button or badge after the profile.
  void OpenVipBox();
  void CloseVipBox();
  void RefreshVip();

  // Seven-day panel.
  void OpenSevenDayBox();
  void CloseSevenDayBox();

  void PlayClick();
  void showBanner();
  void hideBanner();
  static inline std::string privacyPolicyUrl = "https://ringfall.example/privacy";

 private:
  void ShowSkinTipNow(const std::string& text, const std::string& icon, float seconds);
  friend class UiRoundMenu;
};
