#include "ui/menu_controller.h"

#include "ui/records_panels.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/puzzle_ad_manager.h"
#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/perf_scope.h"
#include "ball/mc.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/panel_motion.h"
#include "data/base_profile.h"
#include "data/game_config.h"
#include "ui/skin_catalog.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "i18n/language_index.h"
#include "i18n/language_localization_manager.h"
#include "platform/internal_util.h"
#include "ui/bubble_manager.h"
#include "ui/coming_soon.h"
#include "ui/daily_login.h"
#include "ui/date_time_text.h"
#include "ui/gift_shop.h"
#include "ui/skin_setting.h"
#include "ui/sound_settings.h"
#include "ui/widget_kit.h"
#include "ui/text_cat.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* o = go.get()) o->SetActive(shown);
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void Text(const Ref<GameObject>& go, const std::string& text) { ui::kit::SetLabel(go.get(), text); }

void Sprite(const Ref<GameObject>& go, const std::string& sprite) {
  if (engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void AddToCounter(const char* key, int amount) { PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + amount); }

bool Waiting() { return mc::roundState.state == mc::PlayState::Waiting; }

// Rewarded videos through the game's prompt, which falls back to an
// interstitial and tells the player in a tip when no ad is ready.
class PromptAds : public IRoundAds {
 public:
  void ShowRewardVideo(const std::string& position, std::function<void()> rewarded) override {
    if (PuzzleADManager* prompt = PuzzleADManager::GetOrCreate()) {
      prompt->ShowRewardVideo(position, std::move(rewarded));
    } else {
      engine::Log::Info("[UI] no ad available for \"" + position + "\"");
      ShowTip(ui::kit::Tr("NO_AD_AVAILABLE"));
    }
  }
};

}  // namespace

void UI::Awake() {
  if (!ads) ads = std::make_shared<PromptAds>();
  // Every window shape shows the whole reference layout: the canvases scale
  // by the side that is shorter for it, at every frame, so resizes and full
  // screen apply at once.
  for (engine::GameObject* go : {gameObject(), _mc ? _mc->canvas.get() : nullptr, panelCanvas.get()}) {
    if (auto* scaler = go ? go->GetComponent<engine::CanvasScaler>() : nullptr) {
      scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    }
  }
  BaseProfile::onCurrencyChanged = [] {
    if (UI* ui = UI::Instance()) ui->updateDataCurrency();
  };
  BaseProfile::onHellTicketsChanged = [](int tickets) {
    if (UI* ui = UI::Instance(); ui && ui->panels.hellMode) ui->panels.hellMode->ShowTickets(tickets);
  };
}

void UI::OnDestroy() {
  BaseProfile::onCurrencyChanged = nullptr;
  BaseProfile::onHellTicketsChanged = nullptr;
}

void UI::Start() {
  hideBanner();
  RefreshMusicAndSound();
  ui::SoundSettings::ApplyVolume();
  if (!PlayerPrefs::HasKey("vibrateOn")) {
    BaseProfile::vibrateOn = 1;
  } else {
    BaseProfile::vibrateOn = PlayerPrefs::GetInt("vibrateOn", 1) == 1 ? 1 : 0;
  }
  BaseProfile::crazyStat = PlayerPrefs::GetInt("crazyStat", 0);
  if (BaseProfile::crazyStat > 0) {
    // Back from a hell-mode round: the hell-mode panel once.
    if (panels.hellMode) panels.hellMode->Open();
    BaseProfile::crazyStat = 0;
    PlayerPrefs::SetInt("crazyStat", 0);
  }
  Text(startGameLevel, ui::kit::Tr("LEVEL_X", std::to_string(PlayerPrefs::GetInt("currentLevel", 0) + 1)));
  updateDataCurrency();
  if (panels.vip) panels.vip->Refresh();
}

void UI::Update() {
  const PerfScope timing("UI");
  if (_mc) {
    ballfx::SetFill(_mc->progression.get(), ball::LayerProgress(_mc->currentPlayformId, _mc->layerCount()));
    GameObject* over = _mc->restartMenu.get();
    GameObject* button = _mc->restartBTN.get();
    if (over && button && over->activeSelf() && !button->activeSelf()) {
      _mc->restartBTNTime -= engine::Time::deltaTime;
      if (_mc->restartBTNTime <= 0.0f) button->SetActive(true);
    }
    // The revive offer goes once the ball lives again or the round ended.
    if (Shown(reviveBox) && !_mc->canRevive()) Show(reviveBox, false);
    // A round-end screen is seen alone: no pause button over it (nor while
    // the level is being left), and the game-over screen waits while the
    // revive offer is up.
    const bool roundEnded =
        Shown(_mc->restartMenu) || Shown(_mc->finishMenu) || Shown(_mc->newSkinObj) || _mc->reloadPending();
    engine::Transform* pause = gameScence ? gameScence->transform()->Find("pauseButton") : nullptr;
    if (pause && pause->gameObject()->activeSelf() == roundEnded) pause->gameObject()->SetActive(!roundEnded);
    if (auto* motion = over ? over->GetComponent<engine::PanelMotion>() : nullptr) motion->SetHeld(Shown(reviveBox));
    if (Shown(reviveBox)) ShowReviveAffordable();
  }
  if (Shown(skinTip)) {
    skinTipTime -= engine::Time::deltaTime;
    if (skinTipTime <= 0.0f) Show(skinTip, false);
  }
}

void UI::PlayClick() { ballfx::PlaySound(click.get()); }

void UI::showBanner() {
  engine::Log::Info("显示Banner");
  if (OrvoGames::ad::AdManager::IsInstantiated()) OrvoGames::ad::AdManager::Instance()->showBannerAd();
}

void UI::hideBanner() {
  engine::Log::Info("隐藏Banner");
  if (OrvoGames::ad::AdManager::IsInstantiated()) OrvoGames::ad::AdManager::Instance()->hideBanner();
}

// --- Round.

void UI::GamePlay() {
  if (BaseProfile::GameMode > 0 && links.applyTheme) links.applyTheme();
  Show(MM, true);
  CloseSecondBox();
  Show(mainScence, false);
  const bool hell = BaseProfile::GameMode > 0;
  Show(InfoBox, !hell);
  Show(HelInfoBox, hell);
  Show(MM, false);
  Show(gameScence, true);
  if (!PlayerPrefs::HasKey("isFirstPlay")) Show(swipeHint, true);
  if (_mc) _mc->isGameStarted = true;
  if (links.startGame) links.startGame();
}

void UI::Play() {
  Show(stageText, false);
  if (panels.settings && panels.settings->shown()) panels.settings->SetShown(false);
  showBanner();
}

void UI::ShowRevive(float fPerCompelete) {
  _reviveMoneyCount = PlayerPrefs::GetInt("ReviveCount", 0) + 1;
  if (PlayerPrefs::GetString("LastDieTime", "null") == "null") {
    PlayerPrefs::SetString("LastDieTime", ui::FormatDateTime(ui::LocalNow()));
  }
  Text(reviveCost, ui::Cat("x", _reviveMoneyCount));
  Show(swipeHint, false);  // it would cover the death screen; the next round shows it again
  if (BaseProfile::GameMode != 0) return;
  Show(reviveBox, true);
  // The first death late in a level points at the paid revive once.
  if (fPerCompelete >= 80.0f && PlayerPrefs::GetInt("PlayerFirst80PerDie", 0) != 1) Show(reviveGuide, true);
}

void UI::Revive(bool free) {
  PlayClick();
  if (!_mc || !_mc->canRevive()) {
    // Hell stages have no revive, and a ball that lives needs none: nothing is charged.
    engine::Log::Info("[UI] no revive now; nothing charged");
    return;
  }
  if (!BaseProfile::isInifiteRevive && !free) {
    const int price = std::max(1, _reviveMoneyCount);
    if (!BaseProfile::Spend("revivemoney", price)) {
      ShowTip(ui::kit::Tr("NOT_ENOUGH_REVIVE"));
      return;
    }
    AddToCounter("ReviveUseCount", 1);
  }
  Show(reviveBox, false);
  _mc->Revive();
}

void UI::ShowReviveAffordable() {
  engine::Transform* pay = reviveBox ? reviveBox->transform()->Find("reviveByMoney") : nullptr;
  if (!pay) return;
  const bool affordable =
      BaseProfile::isInifiteRevive || BaseProfile::currentReverseMoney >= std::max(1, _reviveMoneyCount);
  // A revive the player cannot pay is drawn disabled, with the reason on it;
  // a press still says so as a tip.
  if (auto* image = pay->gameObject()->GetComponent<engine::Image>()) {
    const char* sprite = affordable ? "button_green" : "button_grey";
    if (image->sprite != sprite) image->sprite = sprite;
  }
  for (const char* part : {"Text", "heart", "cost"}) {
    if (engine::Transform* t = pay->Find(part); t && t->gameObject()->activeSelf() != affordable) {
      t->gameObject()->SetActive(affordable);
    }
  }
  if (engine::Transform* reason = pay->Find("reason"); reason && reason->gameObject()->activeSelf() == affordable) {
    reason->gameObject()->SetActive(!affordable);
  }
}

void UI::ReviveByMoney() {
  if (BaseProfile::isInifiteRevive || BaseProfile::currentReverseMoney >= std::max(1, _reviveMoneyCount)) {
    Revive(false);
  } else {
    PlayClick();
    ShowTip(ui::kit::Tr("NOT_ENOUGH_REVIVE"));
  }
}

void UI::ReviveByVideo() {
  PlayClick();
  ads->ShowRewardVideo("GoOnGame", [] {
    if (UI* ui = UI::Instance()) ui->CloseNOADBox(3);
  });
}

void UI::updateDataSpirit() {
  Text(spiritCount, std::to_string(BaseProfile::currentSpirit));
  if (GameConfig::Var(GameConfig::SpiritMax) <= BaseProfile::currentSpirit) Text(spiritRemainTime, "MAX");
  Show(spiritCount, true);
}

void UI::updateRivive() { Text(ReviveCount, std::to_string(BaseProfile::currentReverseMoney)); }

void UI::updateDataCurrency() {
  updateDataSpirit();
  updateRivive();
  Text(coinCount, std::to_string(BaseProfile::currentCoin));
  Text(crownCount, std::to_string(BaseProfile::currentCrown));
  Text(shopCoinCount, std::to_string(BaseProfile::currentCoin));
  Text(shopSpiritCount, std::to_string(BaseProfile::currentSpirit));
}

// --- Skin-progress panel.

void UI::showSkin(int skinid, int now, int need, const std::string& text) {
  Show(stageText, false);
  isShowingSkin = true;
  shownSkin = skinid;
  mc::roundState.stateBeforeAd = mc::roundState.state;
  mc::roundState.state = mc::PlayState::ShowingAd;
  Text(SKINSSHOWTRATEEXT, std::to_string(now) + ui::Cat("/", need));
  Text(SKINSSHOWTEXT, text);
  ballfx::SetFill(SKINSSHOWTBARIMG.get(), need != 0 ? static_cast<float>(now) / static_cast<float>(need) : 0.0f);
  const size_t icon = static_cast<size_t>(skinid + 1);
  if (skinid + 1 >= 0 && icon < icons.size()) {
    Sprite(showSkinIcon, icons[icon]);
  } else if (!icons.empty()) {
    engine::Log::Warning(ui::Cat("[UI] showSkin: no icon for skin ", skinid));
    Sprite(showSkinIcon, icons[0]);
  }
  Show(SKINSSHOWTBAR, !(now == 0 && need == 0));
  // A paid skin offers the store's purchase in place of OK.
  float price = 0.0f;
  const CSV& skins = GameConfig::skindata();
  for (int row = 1; row <= skins.length; ++row) {
    if (skins.getInt(row, "skinid") == skinid) price = skins.getFloat(row, "cash");
  }
  const bool paid = price > 0.0f && !BaseProfile::hasGotSkin(skinid);
  if (engine::Transform* card = skinBox ? skinBox->transform()->Find("card") : nullptr) {
    if (engine::Transform* ok = card->Find("ok")) ok->gameObject()->SetActive(!paid);
    if (engine::Transform* buy = card->Find("buy")) {
      buy->gameObject()->SetActive(paid);
      if (paid) ui::kit::SetLabel(buy->gameObject(), ui::kit::Tr("BUY_FOR", ui::PriceText(price)));
    }
  }
  for (auto& go : SKINSHOWLIST) Show(go, true);
  PlayClick();
}

void UI::closeSkinShow() {
  mc::roundState.state = mc::roundState.stateBeforeAd;
  isShowingSkin = false;
  Show(stageText, true);
  for (auto& go : SKINHIDELIST) Show(go, true);
  for (auto& go : SKINSHOWLIST) Show(go, false);
  if (mc::roundState.state != mc::PlayState::Playing && mc::roundState.state != mc::PlayState::Dead) Show(gameScence, false);
  Show(mainScence, false);
  PlayClick();
  // Back to the page the panel was opened from: the skin list, or home.
  bool secondOpen = false;
  if (GameObject* box = secondFuncBox.get()) {
    for (int i = 0; i < box->transform()->childCount(); ++i) secondOpen |= box->transform()->GetChild(i)->gameObject()->activeSelf();
  }
  if (mc::roundState.state == mc::PlayState::Waiting && !secondOpen) Show(mainScence, true);
}

void UI::OpenSkinBox() {
  if (auto* shop = shopShowControll ? shopShowControll->GetComponent<ShopShowControll>() : nullptr) shop->ShowGift();
  PlayClick();
}

void UI::showSkinChance() {
  BaseProfile::testedSkinStat = 1;
  BaseProfile::testSkinLevel = BaseProfile::currentLevel;
  PlayerPrefs::SetInt("testedSkinStat", 1);
  PlayerPrefs::SetInt("testSkinLevel", BaseProfile::currentLevel);
  if (panels.skinTrial) panels.skinTrial->SetShown(true);
}

void UI::CloseSkinBox() {
  CloseSecondBox();
  PlayClick();
}

// --- Second panels.

void UI::OpenSecondBox() {
  Show(MM, false);
  Show(mainScence, false);
  if (GameObject* box = secondFuncBox.get()) {
    box->SetActive(true);
    for (int i = 0; i < box->transform()->childCount(); ++i) box->transform()->GetChild(i)->gameObject()->SetActive(false);
  }
  PlayClick();
}

void UI::CloseSecondBox() {
  if (GameObject* box = secondFuncBox.get()) {
    for (int i = 0; i < box->transform()->childCount(); ++i) box->transform()->GetChild(i)->gameObject()->SetActive(false);
  }
  if (Waiting()) Show(mainScence, true);
}

void UI::OpenGiftBox(int type) {
  (void)type;
  Text(shopTitle, ui::kit::Tr("SHOP"));
  OpenSecondBox();
}

void UI::CloseGiftBox(int type) {
  (void)type;
  if (_mc) _mc->isShowGoHomeButton(false);
  if (Waiting()) Show(mainScence, true);
  CloseSecondBox();
  if (auto* list = _giftShop ? _giftShop->GetComponent<addGiftItem>() : nullptr) list->Close();
  PlayClick();
}

void UI::OpenResourceBox(int type) {
  (void)type;
  OpenSecondBox();
}

void UI::CloseRsourceBox() { CloseSecondBox(); }

// --- Ads.

void UI::CloseNOADBox(int result) {
  switch (result) {
    case 1:
      BaseProfile::AddUserSprite(GameConfig::Var(GameConfig::ADForSpirit), false);
      if (_mc) _mc->picMove("spirit");
      break;
    case 2:
      BaseProfile::AddRiviveMoney(GameConfig::Var(GameConfig::ADForRevive));
      if (_mc) _mc->picMove("revivemoney");
      AddToCounter("ADReviveUseCount", 1);
      break;
    case 4:
      BaseProfile::AddRiviveMoney(3);
      if (_mc) _mc->picMove("revivemoney");
      break;
    case 5:
      BaseProfile::AddHellTicket(1);
      if (_mc) _mc->picMove("ticket");
      break;
    default:
      break;
  }
  if (panels.adWait) panels.adWait->SetShown(false);
  if (mc::roundState.state != mc::PlayState::Dead) return;
  if (result == 2) {
    _reviveMoneyCount = PlayerPrefs::GetInt("ReviveCount", 0) + 1;
    if (_reviveMoneyCount <= BaseProfile::currentReverseMoney) {
      CloseGiftBox(0);
      Revive(false);
    }
  } else if (result == 3) {
    CloseGiftBox(0);
    Revive(true);
  }
}

void UI::ShopClicked() {
  OpenGiftBox(0);
  if (auto* shop = shopShowControll ? shopShowControll->GetComponent<ShopShowControll>() : nullptr) shop->ShowShop(-1);
  if (auto* ribbon = skinsComingSoon ? skinsComingSoon->GetComponent<engine::Animator>() : nullptr) {
    ribbon->Play(ui::kComingSoonState);
  }
}

// --- Music and sound.

void UI::OnMusicButtonClick() {
  if (ui::SoundSettings::MusicOn()) PlayClick();
  ui::SoundSettings::ToggleMusicButton();
  RefreshMusicAndSound();
}

void UI::OnSoundButtonClick() {
  if (ui::SoundSettings::SoundOn()) PlayClick();
  ui::SoundSettings::ToggleSoundButton();
  RefreshMusicAndSound();
}

void UI::RefreshMusicAndSound() {
  isHaveMusic = ui::SoundSettings::MusicOn();
  isHaveSound = ui::SoundSettings::SoundOn();
  Sprite(musicButton, isHaveMusic ? haveMusicImg : noMusicImg);
  Sprite(soundButton, isHaveSound ? haveSoundImg : noSoundImg);
  if (panels.settings) panels.settings->ShowMusic(isHaveMusic);
}

// --- The skin tip.

void UI::ShowSkinTipNow(const std::string& text, const std::string& icon, float seconds) {
  Text(skinTipText, text);
  Sprite(skinTipIcon, icon);
  skinTipTime = seconds;
  Show(skinTip, true);
}
