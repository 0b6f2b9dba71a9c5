/*
 * Handles the revive offer: whether it is visible, the video that pays for it, and the guided
 * revive. The offer is checked again on each enabling, and checkSeeAdShow triggers that by
 * switching its object off and on about once a second outside hell stages.
 */
#include "ui/revive_offer.h"

#include "data/base_profile.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/date_time_text.h"
#include "ui/menu_controller.h"
#include "ui/revive_offer_rules.h"
#include "profile/stored_keys.h"

using engine::GameObject;

void M_ChanceToGetReviveShowCheck::Start() { Check(); }

// Skips an enabling that comes before Awake; Start makes the first check.
void M_ChanceToGetReviveShowCheck::OnEnable() {
  if (hasAwoken()) Check();
}

// Passes on whether the "7day" panel is showing, along with the local time; a missing panel counts
// as not shown.
void M_ChanceToGetReviveShowCheck::Check() {
  engine::Transform* offer = transform()->Find("AnChanceToGetRevive");
  if (!offer) return;
  engine::Transform* seven = transform()->Find("7day");
  const bool sevenShown = seven && seven->gameObject()->activeSelf();
  offer->gameObject()->SetActive(ui::ReviveOfferAllowed(sevenShown, ui::LocalNow()));
}

void seeAdGetRevive::onClick(bool bRegisterTime) {
  UI* ui = UI::Instance();
  if (!ui) return;
  if (bRegisterTime) {
    // Stored before the video is requested, so the time is kept however the video ends.
    ringfall::profile::kReviveOfferTime.Set(ui::FormatDateTime(ui::LocalNow()));
    if (GameObject* offer = engine::Scene::Find("AnChanceToGetRevive")) offer->SetActive(false);
  }
  ui->PlayClick();
  ui->ads->ShowRewardVideo("GoOnGame", [bRegisterTime] {
    if (UI* menu = UI::Instance()) menu->CloseNOADBox(bRegisterTime ? 4 : 3);
  });
}

void guidRevive::OnClick(GameObject* guide) {
  if (UI* ui = UI::Instance(); ui && ui->panels.revive) ui->panels.revive->Revive(false);
  if (guide) guide->SetActive(false);
  ringfall::profile::kReviveGuideSeen.Set(1);
}

void checkSeeAdShow::Start() {
  if (GameObject* obj = _obj.get()) {
    obj->SetActive(false);
    obj->SetActive(true);
  }
}

void checkSeeAdShow::Update() {
  if (BaseProfile::GameMode > 0) return;
  t_ += engine::Time::deltaTime;
  if (t_ <= 1.0f) return;
  t_ = 0.0f;
  Start();
}
