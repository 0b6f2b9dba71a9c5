/*
 * Runs the menu around a round: it chooses which panels are up, keeps currency and sound displays
 * in step with the profile, and pays out finished ads. Awake hooks the profile's change callbacks,
 * Start brings the panels in line with stored values, and Update carries the ball's state into the
 * round screens each frame. Shop and top-up share the secondLevel host through OpenSecondLevel and
 * CloseSecondLevel. The round state decides the rest: home returns only while Waiting, and an ad
 * can revive only while Dead.
 */
#include "menus/menu_router.h"

#include "menus/records_panels.h"

#include <string>

#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/perf_scope.h"
#include "data/game_config.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "i18n/language_index.h"
#include "i18n/language_localization_manager.h"
#include "menus/coming_soon.h"
#include "menus/daily_login.h"
#include "menus/date_time_text.h"
#include "menus/gift_shop.h"
#include "menus/skin_catalog.h"
#include "menus/skin_list.h"
#include "menus/sound_settings.h"
#include "menus/text_cat.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"
#include "platform/vibration.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;
using ringfall::round::IRoundAds;

namespace {

using engine::GameObject;
using engine::Ref;

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void Text(const Ref<GameObject>& go, const std::string& text) { ringfall::menus::SetLabel(go.get(), text); }

void AddToCounter(const ringfall::profile::IntKey& key, int amount) { key.Set(key.Get() + amount); }

bool Waiting() { return BallController::roundState.state == BallController::PlayState::Waiting; }

}  // namespace

void MenuRouter::Awake() {
  // Only fills a gap: an ads object set before Awake is kept.
  if (!ads) ads = std::make_shared<ringfall::menus::NoVideoAds>();
  // Every window shape shows the whole reference layout: the canvases scale
  // by the side that is shorter for it, at every frame, so resizes and full
  // screen apply at once.
  for (engine::GameObject* go : {gameObject(), ball ? ball->canvas.get() : nullptr, panelCanvas.get()}) {
    // The ball and the panel canvas may be missing, so null entries in the list are skipped.
    if (auto* scaler = go ? go->GetComponent<engine::CanvasScaler>() : nullptr) {
      scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    }
  }
  // The callbacks capture nothing and look the router up when they fire, so the profile never
  // holds a pointer to a menu that is gone.
  ringfall::profile::Current().onCurrencyChanged = [] {
    if (MenuRouter* ui = MenuRouter::Instance()) ui->ShowCurrency();
  };
  ringfall::profile::Current().onHellTicketsChanged = [](int tickets) {
    if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.hellMode) ui->panels.hellMode->ShowTickets(tickets);
  };
}

// Empties the two profile callbacks that Awake filled.
void MenuRouter::OnDestroy() {
  ringfall::profile::Current().onCurrencyChanged = nullptr;
  ringfall::profile::Current().onHellTicketsChanged = nullptr;
}

void MenuRouter::Start() {
  HideBanner();
  ShowSoundSwitches();
  ringfall::menus::SoundSettings::ApplyVolume();
  // A missing key means vibration is on. A stored 1 is on too, and any other stored value is off;
  // the default is not written back here.
  if (!ringfall::profile::kVibrateOn.Has()) {
    ringfall::profile::Current().vibrateOn = 1;
  } else {
    ringfall::profile::Current().vibrateOn = ringfall::profile::kVibrateOn.Get() == 1 ? 1 : 0;
  }
  ringfall::profile::Current().crazyState = ringfall::profile::kCrazyStat.Get();
  if (ringfall::profile::Current().crazyState > 0) {
    // Back from a hell-mode round: the hell-mode panel once.
    if (panels.hellMode) panels.hellMode->Open();
    // Both the live value and the stored key are cleared. A key left above 0 would open the panel
    // again at the next Start.
    ringfall::profile::Current().crazyState = 0;
    ringfall::profile::kCrazyStat.Set(0);
  }
  // The stored level counts from 0 and the label from 1, so a stored 4 shows as 5.
  if (panels.home) panels.home->ShowLevel(ringfall::profile::kCurrentLevel.Get() + 1);
  ShowCurrency();
  if (panels.vip) panels.vip->Refresh();
}

void MenuRouter::Update() {
  const PerfScope timing("UI");
  if (ball) {
    ballfx::SetFill(ball->screens.progressBar.get(), ball::LayerProgress(ball->currentLayerIndex, ball->LayerCount()));
    GameObject* over = ball->screens.gameOver.get();
    GameObject* button = ball->screens.restartButton.get();
    // The delay runs only while the game-over screen is up and the button is still hidden. With
    // 0.5 s left and frames of 0.2 s it goes to 0.3, 0.1 and -0.1, so the button appears on the
    // third frame.
    if (over && button && over->activeSelf() && !button->activeSelf()) {
      ball->restartButtonDelay -= engine::Time::deltaTime;
      if (ball->restartButtonDelay <= 0.0f) button->SetActive(true);
    }
    ringfall::menus::RevivePanel* revive = panels.revive.get();
    // The revive offer goes once the ball lives again or the round ended.
    if (revive && revive->shown() && !ball->CanRevive()) revive->SetShown(false);
    // Read after the step above, so an offer withdrawn in this frame no longer holds back the
    // game-over screen.
    const bool reviveShown = revive && revive->shown();
    // A round-end screen is seen alone: no pause button over it (nor while
    // the level is being left), and the game-over screen waits while the
    // revive offer is up.
    const bool roundEnded = Shown(ball->screens.gameOver) || Shown(ball->screens.finish) ||
                            Shown(ball->screens.newSkin) || ball->ReloadPending();
    if (panels.round) panels.round->ShowPauseButton(!roundEnded);
    if (auto* motion = over ? over->GetComponent<engine::PanelMotion>() : nullptr) motion->SetHeld(reviveShown);
    if (reviveShown) revive->ShowAffordable();
  }
  // Outside the ball test: the overlay's timing goes on without a ball.
  if (panels.round) panels.round->Tick(engine::Time::deltaTime);
}

void MenuRouter::PlayClick() { ballfx::PlaySound(clickSound.get()); }

void MenuRouter::ShowBanner() {
  engine::Log::Info("显示Banner");
  if (banner) banner->Show();
}

void MenuRouter::HideBanner() {
  engine::Log::Info("隐藏Banner");
  if (banner) banner->Hide();
}

// --- Round.

void MenuRouter::StartRound() {
  if (ringfall::profile::Current().hellStage > 0 && links.applyTheme) links.applyTheme();
  Show(startMask, true);
  CloseSecondLevel();
  // Has to follow CloseSecondLevel, which puts the home panel back while the round state is
  // Waiting. In the other order home would stay up over the starting round.
  ringfall::menus::ShowPanel(panels.home, false);
  const bool hell = ringfall::profile::Current().hellStage > 0;
  ringfall::menus::RoundOverlay* round = panels.round.get();
  if (round) {
    // The two headers exclude each other: hellStage 0 shows the normal one, hellStage 1 or more
    // the hell one.
    round->ShowHeader(!hell);
    round->ShowHellHeader(hell);
  }
  Show(startMask, false);
  if (round) {
    round->SetShown(true);
    // Whether the key exists is what counts, not its value; this method does not write it.
    if (!ringfall::profile::kFirstPlay.Has()) round->ShowSwipeHint(true);
  }
  if (ball) ball->isGameStarted = true;
  // Comes last, so the tower starts with the overlay up and isGameStarted already true.
  if (links.startGame) links.startGame();
}

void MenuRouter::OnLayerPassed() {
  Show(stageText, false);
  if (panels.settings && panels.settings->shown()) panels.settings->SetShown(false);
  ShowBanner();
}

void MenuRouter::ShowCurrency() {
  if (panels.home) panels.home->ShowCurrency();
  Text(crownCount, std::to_string(ringfall::profile::Current().crowns));
  Text(shopCoinCount, std::to_string(ringfall::profile::Current().coins));
  Text(shopSpiritCount, std::to_string(ringfall::profile::Current().stamina));
}

// --- Skin-progress panel.

void MenuRouter::OpenSkinPage() {
  if (auto* shop = shopBox ? shopBox->GetComponent<ShopPanel>() : nullptr) shop->ShowGift();
  PlayClick();
}

void MenuRouter::CloseSkinPage() {
  CloseSecondLevel();
  PlayClick();
}

// --- Second panels.

bool MenuRouter::SecondLevelOpen() const {
  // Looks at the pages, not at the host's own flag, because CloseSecondLevel hides the pages and
  // leaves the host active.
  bool open = false;
  if (GameObject* box = secondLevel.get()) {
    for (int i = 0; i < box->transform()->childCount(); ++i)
      open |= box->transform()->GetChild(i)->gameObject()->activeSelf();
  }
  return open;
}

// Turns the host on and every page under it off. A page has to be activated after this call, or it
// is hidden again.
void MenuRouter::OpenSecondLevel() {
  Show(startMask, false);
  ringfall::menus::ShowPanel(panels.home, false);
  if (GameObject* box = secondLevel.get()) {
    box->SetActive(true);
    for (int i = 0; i < box->transform()->childCount(); ++i)
      box->transform()->GetChild(i)->gameObject()->SetActive(false);
  }
  PlayClick();
}

void MenuRouter::CloseSecondLevel() {
  if (GameObject* box = secondLevel.get()) {
    for (int i = 0; i < box->transform()->childCount(); ++i)
      box->transform()->GetChild(i)->gameObject()->SetActive(false);
  }
  // Home returns only before a round, so closing a page in mid-round or after a death does not
  // bring the home screen up.
  if (Waiting()) ringfall::menus::ShowPanel(panels.home, true);
}

void MenuRouter::OpenShop(int type) {
  (void)type;
  Text(shopTitle, ringfall::menus::Tr("SHOP"));
  OpenSecondLevel();
}

void MenuRouter::CloseShop(int type) {
  (void)type;
  if (ball) ball->ShowHomeButton(false);
  if (Waiting()) ringfall::menus::ShowPanel(panels.home, true);
  CloseSecondLevel();
  if (auto* list = giftList ? giftList->GetComponent<GiftList>() : nullptr) list->Close();
  PlayClick();
}

void MenuRouter::OpenTopUp(int type) {
  (void)type;
  OpenSecondLevel();
}

void MenuRouter::CloseTopUp() { CloseSecondLevel(); }

// --- Ads.

void MenuRouter::GrantAdReward(int result) {
  // The payout comes first, whatever the round state. Code 3 and unknown codes add nothing here
  // and go on to the steps below.
  switch (result) {
    case 1:
      ringfall::profile::Current().AddStamina(GameConfig::Var(GameConfig::ADForSpirit), false);
      if (ball) ball->powerUps.FlyIcon("spirit");
      break;
    case 2:
      ringfall::profile::Current().AddReviveMoney(GameConfig::Var(GameConfig::ADForRevive));
      if (ball) ball->powerUps.FlyIcon("revivemoney");
      // Only code 2 is counted; code 4 gives a fixed 3 revive money and leaves the counter alone.
      AddToCounter(ringfall::profile::kAdReviveUseCount, 1);
      break;
    case 4:
      ringfall::profile::Current().AddReviveMoney(3);
      if (ball) ball->powerUps.FlyIcon("revivemoney");
      break;
    case 5:
      ringfall::profile::Current().AddHellTickets(1);
      if (ball) ball->powerUps.FlyIcon("ticket");
      break;
    default:
      break;
  }
  if (panels.adWait) panels.adWait->SetShown(false);
  // The rest concerns a dead ball. In any other state the call ends with the reward paid and the
  // wait panel hidden.
  if (BallController::roundState.state != BallController::PlayState::Dead) return;
  ringfall::menus::RevivePanel* revive = panels.revive.get();
  if (!revive) return;
  // Relies on the switch above having added the revive money, so the ad's reward already counts
  // when the price is checked.
  if (result == 2) {
    revive->ReviveIfAffordable();
  } else if (result == 3) {
    // The state is Dead at this point, so closing the shop does not bring the home panel back.
    CloseShop(0);
    revive->Revive(true);
  }
}

void MenuRouter::OpenShopGifts() {
  OpenShop(0);
  // Follows OpenShop, which switches off the host's pages and would undo an earlier page choice.
  if (auto* shop = shopBox ? shopBox->GetComponent<ShopPanel>() : nullptr) shop->ShowShop(-1);
  if (auto* ribbon = skinsComingSoon ? skinsComingSoon->GetComponent<engine::Animator>() : nullptr) {
    ribbon->Play(ringfall::menus::kComingSoonState);
  }
}

// --- Music and sound.

void MenuRouter::ToggleMusic() {
  // The setting is read before the toggle, so switching music off clicks and switching it on does
  // not.
  if (ringfall::menus::SoundSettings::MusicOn()) PlayClick();
  ringfall::menus::SoundSettings::ToggleMusicButton();
  ShowSoundSwitches();
}

void MenuRouter::ToggleSound() {
  // Asked before the toggle, so the click starts while sound is still on.
  if (ringfall::menus::SoundSettings::SoundOn()) PlayClick();
  ringfall::menus::SoundSettings::ToggleSoundButton();
  ShowSoundSwitches();
}

// Home shows both switches and the settings panel only music. Both toggles end here, which keeps
// the two panels in agreement.
void MenuRouter::ShowSoundSwitches() {
  const bool music = ringfall::menus::SoundSettings::MusicOn();
  if (panels.home) panels.home->ShowSoundButtons(music, ringfall::menus::SoundSettings::SoundOn());
  if (panels.settings) panels.settings->ShowMusic(music);
}

}  // namespace ringfall::menus
