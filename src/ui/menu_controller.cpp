/*
 * Runs the menu around a round: it shows and hides panels, starts play, refreshes currency and
 * sound displays, and pays out ad rewards. Awake hooks the profile's change callbacks to the
 * current menu, Start restores stored settings, and Update keeps round-end screens, the revive
 * offer and the pause button consistent each frame. The second panels share one box, whose open
 * and close methods also decide whether the home panel shows. That decision depends on the ball
 * controller's shared round state.
 */
#include "ui/menu_controller.h"

#include "ui/records_panels.h"

#include <string>

#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/perf_scope.h"
#include "round/ball_controller.h"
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
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "i18n/language_index.h"
#include "i18n/language_localization_manager.h"
#include "platform/vibration.h"
#include "ui/bubble_manager.h"
#include "ui/coming_soon.h"
#include "ui/daily_login.h"
#include "ui/date_time_text.h"
#include "ui/gift_shop.h"
#include "ui/skin_setting.h"
#include "ui/sound_settings.h"
#include "ui/widget_kit.h"
#include "ui/text_cat.h"
#include "profile/stored_keys.h"

using ringfall::round::BallController;
using ringfall::round::IRoundAds;

namespace {

using engine::GameObject;
using engine::Ref;

void Show(const Ref<GameObject>& go, bool shown) {
  // An empty or dead reference is ignored, so callers need not check optional objects.
  if (GameObject* o = go.get()) o->SetActive(shown);
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void Text(const Ref<GameObject>& go, const std::string& text) { ui::kit::SetLabel(go.get(), text); }

void AddToCounter(const ringfall::profile::IntKey& key, int amount) { key.Set(key.Get() + amount); }

bool Waiting() { return BallController::roundState.state == BallController::PlayState::Waiting; }

}  // namespace

void UI::Awake() {
  // An ad provider set before this step is kept; the fallback only fills a gap.
  if (!ads) ads = std::make_shared<ui::NoVideoAds>();
  // Every window shape shows the whole reference layout: the canvases scale
  // by the side that is shorter for it, at every frame, so resizes and full
  // screen apply at once.
  for (engine::GameObject* go : {gameObject(), _mc ? _mc->canvas.get() : nullptr, panelCanvas.get()}) {
    if (auto* scaler = go ? go->GetComponent<engine::CanvasScaler>() : nullptr) {
      scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    }
  }
  // The callbacks look the menu up at call time instead of capturing this object, so a currency
  // change with no menu present does nothing.
  BaseProfile::onCurrencyChanged = [] {
    if (UI* ui = UI::Instance()) ui->updateDataCurrency();
  };
  BaseProfile::onHellTicketsChanged = [](int tickets) {
    if (UI* ui = UI::Instance(); ui && ui->panels.hellMode) ui->panels.hellMode->ShowTickets(tickets);
  };
}

// Both callbacks are cleared so later profile changes no longer reach a menu that is gone.
void UI::OnDestroy() {
  BaseProfile::onCurrencyChanged = nullptr;
  BaseProfile::onHellTicketsChanged = nullptr;
}

void UI::Start() {
  hideBanner();
  RefreshMusicAndSound();
  ui::SoundSettings::ApplyVolume();
  // Vibration is on until the player has stored a choice; after that only a stored 1 means on.
  if (!ringfall::profile::kVibrateOn.Has()) {
    BaseProfile::vibrateOn = 1;
  } else {
    BaseProfile::vibrateOn = ringfall::profile::kVibrateOn.Get() == 1 ? 1 : 0;
  }
  BaseProfile::crazyStat = ringfall::profile::kCrazyStat.Get();
  if (BaseProfile::crazyStat > 0) {
    // Back from a hell-mode round: the hell-mode panel once.
    if (panels.hellMode) panels.hellMode->Open();
    BaseProfile::crazyStat = 0;
    // The stored flag is cleared too, otherwise the next Start would open the panel again.
    ringfall::profile::kCrazyStat.Set(0);
  }
  // The stored level counts from zero: 0 is shown as level 1.
  if (panels.home) panels.home->ShowLevel(ringfall::profile::kCurrentLevel.Get() + 1);
  updateDataCurrency();
  if (panels.vip) panels.vip->Refresh();
}

void UI::Update() {
  const PerfScope timing("UI");
  if (_mc) {
    ballfx::SetFill(_mc->screens.progressBar.get(), ball::LayerProgress(_mc->currentLayerIndex, _mc->LayerCount()));
    GameObject* over = _mc->screens.gameOver.get();
    GameObject* button = _mc->screens.restartButton.get();
    if (over && button && over->activeSelf() && !button->activeSelf()) {
      // The delay runs down only while the game-over screen is up and its button still hidden.
      // With 0.5 left and frames of 0.1 s, the button appears after about five frames.
      _mc->restartButtonDelay -= engine::Time::deltaTime;
      if (_mc->restartButtonDelay <= 0.0f) button->SetActive(true);
    }
    ui::RevivePanel* revive = panels.revive.get();
    // The revive offer goes once the ball lives again or the round ended.
    if (revive && revive->shown() && !_mc->CanRevive()) revive->SetShown(false);
    const bool reviveShown = revive && revive->shown();
    // A round-end screen is seen alone: no pause button over it (nor while
    // the level is being left), and the game-over screen waits while the
    // revive offer is up.
    const bool roundEnded =
        Shown(_mc->screens.gameOver) || Shown(_mc->screens.finish) || Shown(_mc->screens.newSkin) || _mc->ReloadPending();
    if (panels.round) panels.round->ShowPauseButton(!roundEnded);
    if (auto* motion = over ? over->GetComponent<engine::PanelMotion>() : nullptr) motion->SetHeld(reviveShown);
    // Repeated every frame while the offer is up, so it follows changes in what the player can
    // afford.
    if (reviveShown) revive->ShowAffordable();
  }
  if (panels.round) panels.round->Tick(engine::Time::deltaTime);
}

void UI::PlayClick() { ballfx::PlaySound(click.get()); }

void UI::showBanner() {
  engine::Log::Info("显示Banner");
  if (banner) banner->Show();
}

void UI::hideBanner() {
  engine::Log::Info("隐藏Banner");
  if (banner) banner->Hide();
}

// --- Round.

void UI::GamePlay() {
  if (BaseProfile::GameMode > 0 && links.applyTheme) links.applyTheme();
  Show(MM, true);
  // Must come before the home panel is hidden: while the round is still waiting, CloseSecondBox
  // shows that panel again.
  CloseSecondBox();
  ui::ShowPanel(panels.home, false);
  const bool hell = BaseProfile::GameMode > 0;
  ui::RoundOverlay* round = panels.round.get();
  if (round) {
    // Exactly one of the two headers is shown, and the other is switched off in case an earlier
    // round left it on.
    round->ShowHeader(!hell);
    round->ShowHellHeader(hell);
  }
  Show(MM, false);
  if (round) {
    round->SetShown(true);
    // The swipe hint is offered as long as the first-play key has not been stored.
    if (!ringfall::profile::kFirstPlay.Has()) round->ShowSwipeHint(true);
  }
  // Set before startGame runs, so whatever it calls already sees the game as started.
  if (_mc) _mc->isGameStarted = true;
  if (links.startGame) links.startGame();
}

void UI::Play() {
  Show(stageText, false);
  if (panels.settings && panels.settings->shown()) panels.settings->SetShown(false);
  showBanner();
}

// Rewrites every currency display from the profile. It is called by the change callback and once
// from Start, so the first values appear without a change.
void UI::updateDataCurrency() {
  if (panels.home) panels.home->ShowCurrency();
  Text(crownCount, std::to_string(BaseProfile::currentCrown));
  Text(shopCoinCount, std::to_string(BaseProfile::currentCoin));
  Text(shopSpiritCount, std::to_string(BaseProfile::currentSpirit));
}

// --- Skin-progress panel.

void UI::OpenSkinBox() {
  if (auto* shop = shopShowControll ? shopShowControll->GetComponent<ShopShowControll>() : nullptr) shop->ShowGift();
  PlayClick();
}

void UI::CloseSkinBox() {
  CloseSecondBox();
  PlayClick();
}

// --- Second panels.

bool UI::SecondPanelOpen() const {
  bool open = false;
  if (GameObject* box = secondFuncBox.get()) {
    // One active child is enough to count as open; with no box the answer is false.
    for (int i = 0; i < box->transform()->childCount(); ++i) open |= box->transform()->GetChild(i)->gameObject()->activeSelf();
  }
  return open;
}

// Leaves the box active with all its pages off, so a caller must switch its own page on
// afterwards.
void UI::OpenSecondBox() {
  Show(MM, false);
  ui::ShowPanel(panels.home, false);
  if (GameObject* box = secondFuncBox.get()) {
    box->SetActive(true);
    for (int i = 0; i < box->transform()->childCount(); ++i) box->transform()->GetChild(i)->gameObject()->SetActive(false);
  }
  PlayClick();
}

// Only the pages are hidden; the box itself stays active. The home panel returns only while the
// round is waiting, so closing a page in mid-round does not bring the menu back.
void UI::CloseSecondBox() {
  if (GameObject* box = secondFuncBox.get()) {
    for (int i = 0; i < box->transform()->childCount(); ++i) box->transform()->GetChild(i)->gameObject()->SetActive(false);
  }
  if (Waiting()) ui::ShowPanel(panels.home, true);
}

void UI::OpenGiftBox(int type) {
  (void)type;
  Text(shopTitle, ui::kit::Tr("SHOP"));
  OpenSecondBox();
}

void UI::CloseGiftBox(int type) {
  (void)type;
  if (_mc) _mc->ShowHomeButton(false);
  if (Waiting()) ui::ShowPanel(panels.home, true);
  CloseSecondBox();
  // The gift list is closed as well, since hiding the pages alone does not touch its cells.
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
      if (_mc) _mc->FlyIcon("spirit");
      break;
    case 2:
      BaseProfile::AddRiviveMoney(GameConfig::Var(GameConfig::ADForRevive));
      if (_mc) _mc->FlyIcon("revivemoney");
      // Only this case adds to the stored count of ad revives; case 4 pays the same currency
      // without counting.
      AddToCounter(ringfall::profile::kAdReviveUseCount, 1);
      break;
    case 4:
      BaseProfile::AddRiviveMoney(3);
      if (_mc) _mc->FlyIcon("revivemoney");
      break;
    case 5:
      BaseProfile::AddHellTicket(1);
      if (_mc) _mc->FlyIcon("ticket");
      break;
    default:
      break;
  }
  if (panels.adWait) panels.adWait->SetShown(false);
  // The rest concerns revival, which makes sense only while the ball is dead; the reward above is
  // kept either way.
  if (BallController::roundState.state != BallController::PlayState::Dead) return;
  ui::RevivePanel* revive = panels.revive.get();
  if (!revive) return;
  if (result == 2) {
    // Relies on the revive money added in the switch above, which is what may make the revival
    // affordable.
    revive->ReviveIfAffordable();
  } else if (result == 3) {
    // The shop may cover the round, so it is closed before the ball comes back.
    CloseGiftBox(0);
    revive->Revive(true);
  }
}

void UI::ShopClicked() {
  // Opening the box hides all its pages, so the shop page is chosen only after this call.
  OpenGiftBox(0);
  if (auto* shop = shopShowControll ? shopShowControll->GetComponent<ShopShowControll>() : nullptr) shop->ShowShop(-1);
  if (auto* ribbon = skinsComingSoon ? skinsComingSoon->GetComponent<engine::Animator>() : nullptr) {
    ribbon->Play(ui::kComingSoonState);
  }
}

// --- Music and sound.

void UI::OnMusicButtonClick() {
  // Tested before the toggle, so switching music off is heard and switching it on is silent.
  if (ui::SoundSettings::MusicOn()) PlayClick();
  ui::SoundSettings::ToggleMusicButton();
  RefreshMusicAndSound();
}

void UI::OnSoundButtonClick() {
  // The click has to play before the toggle, while sound is still on.
  if (ui::SoundSettings::SoundOn()) PlayClick();
  ui::SoundSettings::ToggleSoundButton();
  RefreshMusicAndSound();
}

// Both panels are redrawn from SoundSettings rather than from the button pressed, so home and
// settings cannot disagree about the music.
void UI::RefreshMusicAndSound() {
  const bool music = ui::SoundSettings::MusicOn();
  if (panels.home) panels.home->ShowSoundButtons(music, ui::SoundSettings::SoundOn());
  if (panels.settings) panels.settings->ShowMusic(music);
}

