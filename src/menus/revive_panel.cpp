/*
 * Runs the revive choice after a death: the price, the payment, the rewarded video and the look of
 * the pay button. Offer takes the price from the store into price_, and affordable, Revive and the
 * label work from that copy, so the price has to be refreshed before a payment, as Offer and
 * ReviveIfAffordable do. Paying goes through Revive, which charges and then revives the ball; the
 * video instead hands its reward to the router.
 */
#include "menus/revive_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/date_time_text.h"
#include "menus/menu_router.h"
#include "menus/revive_offer.h"
#include "menus/text_cat.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

using engine::GameObject;
using engine::Ref;

void ShowIfNot(const Ref<GameObject>& go, bool shown) {
  // Touches the object only when its state differs, so repeated calls from ShowAffordable do not
  // switch it again.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The price is one more than the stored count: a count of 0 costs 1, a count of 2 costs 3.
int StoredPrice() { return ringfall::profile::kReviveCount.Get() + 1; }

}  // namespace

bool RevivePanel::affordable() const {
  // The floor of 1 matches the one in Revive, so the button and the charge agree even if price_ is
  // below 1.
  return ringfall::profile::Current().infiniteRevive || ringfall::profile::Current().reviveMoney >= std::max(1, price_);
}

void RevivePanel::Offer(float percentComplete) {
  price_ = StoredPrice();
  // The stored text "null" stands for no death time yet. A time already there is kept, so a later
  // death does not overwrite it.
  if (ringfall::profile::kLastDeathTime.Get() == "null") {
    ringfall::profile::kLastDeathTime.Set(FormatDateTime(LocalNow()));
  }
  SetLabel(cost.get(), Cat("x", price_));
  // The swipe hint would cover the death screen; the next round shows it again.
  if (MenuRouter* menu = MenuRouter::Instance(); menu && menu->panels.round) menu->panels.round->ShowSwipeHint(false);
  // In a hell stage the price and the swipe hint are still updated, but the panel stays hidden.
  if (ringfall::profile::Current().hellStage != 0) return;
  SetShown(true);
  // The guide needs a run of 80 percent or more, so 79.9 does not show it, and it stays away once
  // its seen flag is 1.
  if (percentComplete >= 80.0f && ringfall::profile::kReviveGuideSeen.Get() != 1) Show(guide, true);
}

void RevivePanel::Revive(bool free) {
  MenuRouter* menu = MenuRouter::Instance();
  if (menu) menu->PlayClick();
  BallController* ball = menu ? menu->ball : nullptr;
  // Tested before Spend, so a ball that cannot be revived never costs money.
  if (!ball || !ball->CanRevive()) {
    // Hell stages have no revive, and a ball that lives needs none: nothing is charged.
    engine::Log::Info("[UI] no revive now; nothing charged");
    return;
  }
  if (!ringfall::profile::Current().infiniteRevive && !free) {
    // A failed Spend leaves the panel up, so the player can still take the video or decline.
    if (!ringfall::profile::Current().Spend("revivemoney", std::max(1, price_))) {
      ShowTip(Tr("NOT_ENOUGH_REVIVE"));
      return;
    }
    // Counts paid revives; free and infinite ones skip this block.
    ringfall::profile::kReviveUseCount.Set(ringfall::profile::kReviveUseCount.Get() + 1);
  }
  SetShown(false);
  ball->Revive();
}

void RevivePanel::ShowAffordable() {
  if (!pay) return;
  const bool canPay = affordable();
  // A revive the player cannot pay is drawn disabled, with the reason on it;
  // a press still says so as a tip.
  if (auto* image = pay->GetComponent<engine::Image>()) {
    const char* sprite = canPay ? "button_green" : "button_grey";
    if (image->sprite != sprite) image->sprite = sprite;
  }
  // The offer and the reason share the same space on the button, so exactly one of the two is
  // switched on.
  for (const Ref<GameObject>* part : {&payText, &payHeart, &cost}) ShowIfNot(*part, canPay);
  ShowIfNot(reason, !canPay);
}

void RevivePanel::PayWithMoney() {
  if (affordable()) {
    // Revive plays the click itself, which is why the click below belongs to the refusal alone.
    Revive(false);
    return;
  }
  if (MenuRouter* menu = MenuRouter::Instance()) menu->PlayClick();
  ShowTip(Tr("NOT_ENOUGH_REVIVE"));
}

void RevivePanel::WatchVideo() {
  MenuRouter* menu = MenuRouter::Instance();
  if (!menu) return;
  menu->PlayClick();
  menu->ads->ShowRewardVideo("GoOnGame", [] {
    // Reward 3 is the same one that ReviveMoneyVideo grants outside the hourly offer, so the two
    // have to change together.
    if (MenuRouter* m = MenuRouter::Instance()) m->GrantAdReward(3);
  });
}

void RevivePanel::ReviveIfAffordable() {
  // The price is read again because this can run after the stored count has moved on from the last
  // Offer.
  price_ = StoredPrice();
  if (price_ > ringfall::profile::Current().reviveMoney) return;
  // The shop closes only once the money suffices; otherwise it stays open for the player to get
  // more.
  if (MenuRouter* menu = MenuRouter::Instance()) menu->CloseShop(0);
  Revive(false);
}

RevivePanel* BuildRevivePanel(GameObject* canvas) {
  GameObject* box = Node("reviveBox", canvas, {900.0f, 680.0f}, {0.0f, -20.0f}, false);
  auto* panel = box->AddComponent<RevivePanel>();
  Picture("card", box, {900.0f, 680.0f}, {}, "", kPaper)->raycastTarget = true;
  Label("title", box, {760.0f, 110.0f}, {0.0f, 250.0f}, Tr("REVIVE_QUESTION"), 62, kInk);
  engine::Button* pay = Btn("reviveByMoney", box, {640.0f, 150.0f}, {0.0f, 95.0f}, "button_green", "",
                            Calls(panel, &RevivePanel::PayWithMoney));
  panel->pay = pay->gameObject();
  panel->payText =
      Label("Text", pay->gameObject(), {360.0f, 110.0f}, {-90.0f, 4.0f}, Tr("REVIVE"), 52, kWhite)->gameObject();
  panel->payHeart = Picture("heart", pay->gameObject(), {80.0f, 80.0f}, {150.0f, 4.0f}, "heart")->gameObject();
  panel->cost = Label("cost", pay->gameObject(), {120.0f, 90.0f}, {250.0f, 4.0f}, "x1", 48, kWhite)->gameObject();
  // Shown instead of the offer while the player cannot pay it (the button is then drawn disabled).
  panel->reason = Label("reason", pay->gameObject(), {600.0f, 110.0f}, {0.0f, 4.0f}, Tr("NOT_ENOUGH_REVIVE"), 40, kInk)
                      ->gameObject();
  // Starts hidden to match the payable look that the button is built with; ShowAffordable swaps
  // the two later.
  panel->reason->SetActive(false);
  engine::Button* video = Btn("reviveByVideo", box, {640.0f, 140.0f}, {0.0f, -70.0f}, "button_yellow", "",
                              Calls(panel, &RevivePanel::WatchVideo));
  Picture("icon", video->gameObject(), {80.0f, 80.0f}, {-240.0f, 4.0f}, "icon_video");
  Label("Text", video->gameObject(), {440.0f, 100.0f}, {50.0f, 4.0f}, Tr("WATCH_VIDEO"), 46, kInk);
  Btn("noThanks", box, {500.0f, 110.0f}, {0.0f, -225.0f}, "button_grey", Tr("NO_THANKS"),
      Calls(panel, &RevivePanel::Decline), 42)
      ->backKey = true;

  // The guide above the card (clear of its question), pointing at the pay button; shown once.
  GameObject* guide = Node("reviveGuide", box, {760.0f, 200.0f}, {0.0f, 460.0f}, false);
  panel->guide = guide;
  Picture("bubble", guide, {760.0f, 200.0f}, {}, "", kNight);
  engine::Button* go = Btn("guideButton", guide, {720.0f, 170.0f}, {}, "", "", nullptr);
  // The button lies over the bubble with a clear image, so the bubble shows through while the
  // button takes the tap.
  go->GetComponent<engine::Image>()->color = kClear;
  engine::Ref<GameObject> guideRef(guide);
  // Added after creation because the handler needs the guide to hide. It holds a Ref rather than a
  // pointer, and OnClick accepts the null that a destroyed guide would give.
  go->onClick.AddListener([guideRef] { ReviveGuide::OnClick(guideRef.get()); });
  Label("Text", go->gameObject(), {680.0f, 150.0f}, {}, Tr("REVIVE_GUIDE"), 44, kWhite);
  return panel;
}

}  // namespace ringfall::menus
