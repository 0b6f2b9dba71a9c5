/*
 * Decides when the hourly revive offer is visible and handles the taps on it and on the revive
 * guide. The check asks ReviveOfferAllowed and switches the offer's child object; a tap stores the
 * time that the next check reads, then starts the video. ReviveOfferReturn toggles its object to
 * make such checks run again.
 */
#include "menus/revive_offer.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "menus/date_time_text.h"
#include "menus/menu_router.h"
#include "menus/revive_offer_rules.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

using engine::GameObject;

void ReviveOfferCheck::Start() { Check(); }

void ReviveOfferCheck::OnEnable() {
  // The first enable is skipped because Start does that check; later ones check here.
  if (hasAwoken()) Check();
}

void ReviveOfferCheck::Check() {
  engine::Transform* offer = transform()->Find("AnChanceToGetRevive");
  if (!offer) return;
  engine::Transform* seven = transform()->Find("7day");
  const bool sevenShown = seven && seven->gameObject()->activeSelf();
  offer->gameObject()->SetActive(ringfall::menus::ReviveOfferAllowed(sevenShown, ringfall::menus::LocalNow()));
}

void ReviveMoneyVideo::onClick(bool fromHourlyOffer) {
  MenuRouter* ui = MenuRouter::Instance();
  if (!ui) return;
  if (fromHourlyOffer) {
    // Stored on the tap, before the video starts, so the hour runs even if the video is not
    // watched to its end.
    ringfall::profile::kReviveOfferTime.Set(ringfall::menus::FormatDateTime(ringfall::menus::LocalNow()));
    if (GameObject* offer = ui->panels.home ? OnStage(ui->panels.home->reviveOffer) : nullptr) offer->SetActive(false);
  }
  ui->PlayClick();
  ui->ads->ShowRewardVideo("GoOnGame", [fromHourlyOffer] {
    // The menu is looked up again because this runs later, when the earlier pointer may be stale.
    if (MenuRouter* menu = MenuRouter::Instance()) menu->GrantAdReward(fromHourlyOffer ? 4 : 3);
  });
}

void ReviveGuide::OnClick(GameObject* guide) {
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.revive) ui->panels.revive->Revive(false);
  if (guide) guide->SetActive(false);
  // The guide is spent by the tap itself, even if Revive turned it down for lack of money.
  ringfall::profile::kReviveGuideSeen.Set(1);
}

void ReviveOfferReturn::Start() {
  if (GameObject* obj = offer.get()) {
    // Off and on again is what triggers OnEnable; setting an active object active would not.
    obj->SetActive(false);
    obj->SetActive(true);
  }
}

void ReviveOfferReturn::Update() {
  if (ringfall::profile::Current().hellStage > 0) return;
  t_ += engine::Time::deltaTime;
  if (t_ <= 1.0f) return;
  t_ = 0.0f;
  Start();
}

}  // namespace ringfall::menus
