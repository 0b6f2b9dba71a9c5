/*
 * Builds the home screen in code, then keeps its numbers and sound icons up to date.
 * BuildHomePanel creates the widgets once, stores handles to those that change in the panel, and
 * pins groups to the screen edges; the Show methods later write through these handles. Child order
 * matters: the full-screen play button is created first so that the later controls lie above it.
 */
#include "menus/home_panel.h"

#include <string>

#include "data/game_config.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "menus/menu_router.h"
#include "menus/revive_offer.h"
#include "menus/round_start_animation.h"
#include "menus/stamina_countdown.h"
#include "menus/stamina_top_up.h"
#include "menus/swipe_hint.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace ringfall::menus {
namespace {

using engine::GameObject;
using engine::Vector2;

// The router is fetched per press, so a press without one does nothing and no stale pointer is
// kept.
template <class F>
std::function<void()> OnMenu(F f) {
  return [f] {
    if (MenuRouter* menu = MenuRouter::Instance()) f(*menu);
  };
}

// A missing object, or one without an Image, is skipped, so the sound buttons can be refreshed
// before they exist.
void Sprite(const engine::Ref<GameObject>& go, const std::string& sprite) {
  if (engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void StartFromHome() {
  MenuRouter* menu = MenuRouter::Instance();
  // Hell cells pass their stage id, which starts at 1; 0 here is a start with no hell stage.
  // Nothing happens while the animation object is inactive.
  if (RoundStartAnimation* animation = menu ? OnStage(menu->roundStart) : nullptr) animation->StartAnimation(0);
}

void TopUp(int type) {
  MenuRouter* ui = MenuRouter::Instance();
  // The box is found by the name BuildTopUp gives it, so renaming it there breaks the plus
  // buttons. The page opens only once the panel is found, so a failed lookup changes nothing.
  engine::Transform* box = ui && ui->secondLevel ? ui->secondLevel->transform()->Find("ResourceBox") : nullptr;
  if (auto* panel = box ? box->gameObject()->GetComponent<StaminaTopUp>() : nullptr) {
    ui->OpenTopUp(type);
    panel->ShowType(type);
  }
}

// A currency chip of the top bar: icon, amount and a "+" for the top-up.
GameObject* Chip(const char* name, GameObject* parent, float x, const char* icon, int topUpType) {
  GameObject* chip = Picture(name, parent, {320.0f, 96.0f}, {x, 870.0f}, "", {0.1f, 0.12f, 0.24f, 0.85f})->gameObject();
  Picture("icon", chip, {80.0f, 80.0f}, {-115.0f, 0.0f}, icon);
  GameObject* count = Label("count", chip, {150.0f, 70.0f}, {0.0f, 0.0f}, "0", 48, kWhite)->gameObject();
  Btn("plus", chip, {76.0f, 76.0f}, {118.0f, 0.0f}, "icon_plus", "", [topUpType] { TopUp(topUpType); });
  // The caller gets the number label, not the chip, since that is what changes.
  return count;
}

// A round button of the home screen with its caption below.
void HomeButton(GameObject* parent, const char* name, float x, float y, const char* icon, const std::string& caption,
                std::function<void()> onClick) {
  // A button is 170 wide and its caption 196; with the row's step of 200 that leaves 30 between
  // buttons and 4 between captions.
  engine::Button* button = Btn(name, parent, {170.0f, 170.0f}, {x, y}, "button_blue", "", std::move(onClick));
  Picture("icon", button->gameObject(), {100.0f, 100.0f}, {0.0f, 6.0f}, icon);
  // Room for two lines: a long caption wraps rather than shrinking below its neighbours.
  Label("caption", button->gameObject(), {196.0f, 84.0f}, {0.0f, -128.0f}, caption, 34, kWhite);
}

}  // namespace

HomePanel* BuildHomePanel(GameObject* canvas) {
  GameObject* home = Fill("mainScence", canvas);
  auto* panel = home->AddComponent<HomePanel>();
  // The whole screen is the play button; the controls lie on top of it.
  GameObject* tap = Fill("tapToPlay", home);
  // The image shows nothing but gives raycasts a Graphic to hit; PressConfirmKey clicks a button
  // only when such a hit lands on it.
  tap->AddComponent<engine::Image>()->color = kClear;
  auto* play = tap->AddComponent<engine::Button>();
  play->onClick.AddListener(StartFromHome);
  play->confirmKey = true;  // Space or Enter plays

  // The last argument is the top-up type its plus button opens: 0 stamina, 1 coins, 2 revive
  // money.
  panel->staminaCount = Chip("stamina", home, -360.0f, "stamina", 0);
  panel->coins = Chip("coins", home, 0.0f, "coin", 1);
  panel->reviveMoney = Chip("revive", home, 360.0f, "heart", 2);
  GameObject* clock = Node("tili", home, {320.0f, 50.0f}, {-360.0f, 792.0f});
  panel->staminaTime = Label("spiritRemainTime", clock, {320.0f, 50.0f}, {}, "MAX", 36, kWhite)->gameObject();
  auto* tili = clock->AddComponent<StaminaCountdown>();
  // The countdown gets the same two labels that ShowCurrency writes, so a change to either must
  // allow for the other.
  tili->timeText = panel->staminaTime;
  tili->countText = panel->staminaCount;

  // The top bar and the bottom row keep to the screen's edges in any window.
  for (const char* name : {"stamina", "coins", "revive", "tili"}) {
    // Names are looked up unchecked, so a node renamed above must be renamed in this list as well.
    // Anchor {0.5, 1} is the top middle.
    PinToScreen(home->transform()->Find(name)->gameObject(), {0.5f, 1.0f});
  }
  panel->musicButton = Btn("musicButton", home, {100.0f, 100.0f}, {-460.0f, 700.0f}, HomePanel::kMusicOn, "",
                           OnMenu([](MenuRouter& u) { u.ToggleMusic(); }))
                           ->gameObject();
  panel->soundButton = Btn("soundButton", home, {100.0f, 100.0f}, {-340.0f, 700.0f}, HomePanel::kSoundOn, "",
                           OnMenu([](MenuRouter& u) { u.ToggleSound(); }))
                           ->gameObject();

  panel->vip = BuildVipButton(home);

  // Title, level and the level's kind stack above the height the home screen's ball bounces to.
  Label("title", home, {960.0f, 150.0f}, {0.0f, 575.0f}, "RINGFALL", 120, kWhite);
  panel->level = Label("startGameLevel", home, {800.0f, 80.0f}, {0.0f, 455.0f}, "", 64, kGold)->gameObject();
  Label("tapLabel", home, {900.0f, 100.0f}, {0.0f, -330.0f}, Tr("TAP_TO_PLAY"), 68, kWhite);

  // The hourly revive-money offer: left, between the tap label and the bottom row, clear of the tower.
  GameObject* offerHost = Node("reviveOffer", home, {340.0f, 130.0f}, {-370.0f, -455.0f});
  PinToScreen(offerHost, {0.0f, 0.0f});
  offerHost->AddComponent<ReviveOfferCheck>();
  // The offer comes back by itself once its hour is over, without a new scene.
  home->AddComponent<ReviveOfferReturn>()->offer = offerHost;
  engine::Button* offer = Btn("AnChanceToGetRevive", offerHost, {340.0f, 130.0f}, {}, "button_yellow", "",
                              [] { ReviveMoneyVideo::onClick(true); });
  // The handle is the button, while ReviveOfferReturn holds the host; hiding the button alone
  // leaves the host and its ReviveOfferCheck active.
  panel->reviveOffer = offer->gameObject();
  Picture("icon", offer->gameObject(), {70.0f, 70.0f}, {-125.0f, 4.0f}, "icon_video");
  Label("text", offer->gameObject(), {240.0f, 110.0f}, {40.0f, 4.0f}, Tr("FREE_REVIVE_MONEY", "3"), 36, kInk);

  const float row = -620.0f;
  HomeButton(home, "skinsButton", -400.0f, row, "icon_star", Tr("SKINS"),
             OnMenu([](MenuRouter& u) { u.OpenSkinPage(); }));
  HomeButton(home, "shopButton", -200.0f, row, "icon_shop", Tr("SHOP"),
             OnMenu([](MenuRouter& u) { u.OpenShopGifts(); }));
  HomeButton(home, "hellButton", 0.0f, row, "icon_trophy", Tr("HELL_MODE"),
             OnMenu([](MenuRouter& u) { u.panels.hellMode->Open(); }));
  HomeButton(home, "dailyButton", 200.0f, row, "icon_gift", Tr("DAILY_REWARDS"),
             OnMenu([](MenuRouter& u) { u.panels.dailyRewards->Open(); }));
  HomeButton(home, "settingsButton", 400.0f, row, "icon_settings", Tr("SETTINGS"), OnMenu([](MenuRouter& u) {
               if (auto* settings = u.panels.settings.get()) settings->Open();
             }));

  // The privacy agreement: a start needs it ticked.
  GameObject* agree = Node("agree", home, {820.0f, 90.0f}, {0.0f, -840.0f});
  GameObject* box = Picture("startGameAgree", agree, {70.0f, 70.0f}, {-370.0f, 0.0f}, "disc")->gameObject();
  auto* toggle = box->AddComponent<engine::Toggle>();
  toggle->graphic = Picture("check", box, {60.0f, 60.0f}, {}, "icon_check");
  // Ticked from the start, and set without notifying so that building the screen runs no toggle
  // listener.
  toggle->SetIsOnWithoutNotify(true);
  // The box must take raycasts, or a tap on it would fall through to the play button behind.
  box->GetComponent<engine::Image>()->raycastTarget = true;
  panel->agreement = box;
  // The text button spans -310 to 390 and the tick box -405 to -335, so opening the policy does
  // not toggle the agreement.
  engine::Button* policy = Btn("policy", agree, {700.0f, 80.0f}, {40.0f, 0.0f}, "", "",
                               OnMenu([](MenuRouter& u) { u.panels.privacy->Open(); }));
  policy->GetComponent<engine::Image>()->color = kClear;
  Label("Text", policy->gameObject(), {700.0f, 80.0f}, {}, Tr("AGREE_PRIVACY"), 34, kWhite,
        engine::TextAnchor::MiddleLeft);

  PinToScreen(panel->musicButton.get(), {0.0f, 1.0f});
  PinToScreen(panel->soundButton.get(), {0.0f, 1.0f});
  for (const char* name : {"skinsButton", "shopButton", "hellButton", "dailyButton", "settingsButton", "agree"}) {
    PinToScreen(home->transform()->Find(name)->gameObject(), {0.5f, 0.0f});
  }
  return panel;
}

void HomePanel::ShowCurrency() {
  SetLabel(staminaCount.get(), std::to_string(ringfall::profile::Current().stamina));
  // With a maximum of 5, stamina 5 or 7 writes MAX, while 4 leaves the label as it is for the
  // countdown.
  if (GameConfig::Var(GameConfig::SpiritMax) <= ringfall::profile::Current().stamina)
    SetLabel(staminaTime.get(), "MAX");
  Show(staminaCount, true);
  SetLabel(reviveMoney.get(), std::to_string(ringfall::profile::Current().reviveMoney));
  SetLabel(coins.get(), std::to_string(ringfall::profile::Current().coins));
}

void HomePanel::ShowLevel(int number) { SetLabel(level.get(), Tr("LEVEL_X", std::to_string(number))); }

void HomePanel::ShowSoundButtons(bool musicOn, bool soundOn) {
  Sprite(musicButton, musicOn ? kMusicOn : kMusicOff);
  Sprite(soundButton, soundOn ? kSoundOn : kSoundOff);
}

bool HomePanel::agreed() const {
  auto* toggle = agreement ? agreement->GetComponent<engine::Toggle>() : nullptr;
  // A missing box or toggle counts as agreed, so a screen built without one does not block a
  // start.
  return !toggle || toggle->isOn();
}

}  // namespace ringfall::menus
