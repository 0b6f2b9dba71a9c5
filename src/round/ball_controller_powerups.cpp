// Pickups, Boost, Flash, the pumpkin draw, the bat form and skin unlocks in play.
#include <algorithm>
#include <string>

#include "ball/fx.h"
#include "ball/pumpkin_reward_popups.h"
#include "ball/icon_flight_along_curve.h"
#include "ball/pumpkin_draw.h"
#include "ball/round_events.h"
#include "ball/skin_unlock.h"
#include "ball/skins_list_info.h"
#include "profile/profile.h"
#include "data/game_config.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/task/waits.h"
#include "i18n/language_localization_manager.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// Applies what the ball collects: currencies, the Boost and Flash powers, the pumpkin's drawn
// reward, and the skins and bat form tied to them. Pickups met during a contact or a smash go into
// a queue, and the flush hands them back to the same handler once nothing holds them. Boost and
// Flash exclude each other's visible state: a boost ends the flash and enters bat form, while a
// flash leaves bat form and clears the boost flag. Skin pieces, levels and depth all lead to one
// unlock check.
void CountUp(const ringfall::profile::IntKey& key) { key.Set(key.Get() + 1); }

engine::GameObject* PickupObject(engine::Collider& c) {
  engine::Transform* parent = c.transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

void AddPumpkinPopup(engine::GameObject* list, const std::string& name) {
  if (!list) return;
  if (auto* popups = list->GetComponent<PumpkinRewardPopups>()) popups->Add(name);
}

// Trying the skin out counts as wearing it, so the bat form also works while testedSkinState is 1.
bool BatSkinWorn() {
  return ringfall::profile::Current().skin == 7 || ringfall::profile::Current().testedSkinState == 1;
}

}  // namespace

void BallController::HandlePickup(engine::Collider& pickup) {
  // The queue keeps a Ref and not the bare pointer, since the collider may be destroyed before the
  // queue is emptied.
  if (deferDepth_ > 0) {
    // Met during a contact or a smash: handled once that is over.
    pendingPickups_.emplace_back(&pickup);
    return;
  }
  engine::GameObject* owner = PickupObject(pickup);
  const std::string tag = pickup.tag();
  if (RoundEvents::listening()) RoundEvents::Emit("pickup " + tag);
  if (tag == "Boost") {
    Boost();
  } else if (tag == "Flash") {
    Flash();
  } else if (tag == "crown" || tag == "diamond" || tag == "coin") {
    if (tag == "crown") {
      SetStoredInt("crown", ringfall::profile::Current().crowns + 1);
      ballfx::PlaySound(crownSound.get());
      PlaySceneEffect(5, false);
    } else if (tag == "diamond") {
      SetStoredInt("diamond", ringfall::profile::Current().diamonds + 1);
      ballfx::PlaySound(diamondSound.get());
      PlaySceneEffect(4, false);
    } else {
      SetStoredInt("coin", ringfall::profile::Current().coins + 1);
      ballfx::PlaySound(coinSound.get());
      PlaySceneEffect(3, false);
    }
  } else if (tag == "pumpin") {
    ballfx::PlaySound(diamondSound.get());
    // The pumpkin is hidden before its reward is drawn, because the reward can be a Boost that
    // goes straight on to smash layers. An unknown tag leaves its owner visible.
    if (owner) owner->SetActive(false);
    OpenPumpkin();
    return;
  } else {
    return;
  }
  if (owner) owner->SetActive(false);
}

void BallController::FlushPickups() {
  if (deferDepth_ > 0) return;
  while (!pendingPickups_.empty()) {
    engine::Ref<engine::Collider> next = pendingPickups_.front();
    // The entry leaves the queue and is marked as taken before it is handled. Handling it can
    // start a boost, whose smash may flush the queue again, and that inner flush must not meet the
    // same pickup.
    pendingPickups_.erase(pendingPickups_.begin());
    engine::Collider* c = next.get();
    if (!c) continue;
    // A pickup met twice (by the ball and by the smash) is taken once.
    engine::GameObject* owner = PickupObject(*c);
    // A hidden owner does not by itself mean the pickup was used: a forced break hides the object
    // right after queuing its colliders. So a coin collider under a hidden coin object still
    // counts, while one under a hidden object with a different tag is dropped.
    if (owner && !owner->activeSelf() && !owner->CompareTag(c->tag())) continue;
    if (std::find(takenPickups_.begin(), takenPickups_.end(), c->instanceId()) != takenPickups_.end()) continue;
    takenPickups_.push_back(c->instanceId());
    HandlePickup(*c);
  }
}

void BallController::Boost() {
  ballfx::PlaySound(boostSound.get());
  PlaySceneEffect(1, false);
  // The flag is set before the coroutine starts, because the routine clears it when it finishes
  // and may do so at once if the round is over.
  inBoost = true;
  boostTask_ = StartCoroutine(BoostRoutine());
  FlashDone();
  EnterBatForm();
  CountUp(ringfall::profile::kBoostCount);
}

engine::Task BallController::BoostRoutine() {
  // Smashes up to five layers, 0.15 seconds apart. At level 2 with a row of 2, and no contact in
  // between, they score 4, 6, 8, 10 and 12. Started at index 7 of 10 layers, it smashes two and
  // stops at index 9.
  for (int k = 0; k < 5; ++k) {
    // Stops at the finish layer and when the round is over.
    if (roundState.state != PlayState::Playing || currentLayerIndex >= LayerCount() - 1) break;
    scoreInRow += LevelNumber();
    SmashCurrentLayer(CurrentLayer(), false);
    // Real time keeps the rhythm of the boost independent of the game's time scale.
    co_await engine::WaitForSecondsRealtime{0.15f};
  }
  inBoost = false;
}

void BallController::Flash() {
  ballfx::PlaySound(flashSound.get());
  LeaveBatForm();
  // Breaks the layer without collecting its pickups and without moving the index. PassLayer still
  // scores this layer later, since only the break itself is skipped the second time.
  BreakLayer(CurrentLayer(), false);
  PlaySceneEffect(2, false);
  motion.StartFlash(Body());
  if (flashParticles) flashParticles->SetActive(true);
  inBoost = false;
  CountUp(ringfall::profile::kFlashCount);
}

void BallController::FlashDone() {
  motion.EndFlash(Body(), CurrentLayerDrag());
  if (flashParticles && flashParticles->activeSelf()) flashParticles->SetActive(false);
}

void BallController::OpenPumpkin() {
  CountUp(ringfall::profile::kPumpkinCount);
  const int row = ball::DrawPumpkinRow(ball::PumpkinWeights(GameConfig::pumpindata()));
  // The reward depends on the drawn row and on whether skins 6 and 7 are already owned, so the
  // same row can give different rewards to different players.
  const ball::PumpkinReward reward =
      ball::RewardForRow(row, ringfall::profile::Current().HasSkin(6), ringfall::profile::Current().HasSkin(7));
  ringfall::i18n::LanguageLocalizationManager* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  switch (reward) {
    case ball::PumpkinReward::Boost:
      Boost();
      AddPumpkinPopup(screens.pumpkinPopups.get(), "boost");
      break;
    case ball::PumpkinReward::Flash:
      Flash();
      AddPumpkinPopup(screens.pumpkinPopups.get(), "flash");
      break;
    case ball::PumpkinReward::Stamina:
      ringfall::profile::Current().AddStamina(1, false);
      if (menu) menu->updateDataCurrency();
      FlyIcon("spirit");
      break;
    case ball::PumpkinReward::SkinPiece6:
      AddSkinPiece(6);
      AddPumpkinPopup(screens.pumpkinPopups.get(), "frank");
      if (menu) {
        // The piece has just been added, so the tip counts it: with 4 of 9 held before, the text
        // says 4 remain. The icon index is the skin id plus one, here and wherever a skin's icon
        // is looked up.
        menu->ShowSkinTip(texts->GetString("GETMETIP", std::to_string(9 - ringfall::profile::Current().skinPieces[6])),
                          menu->icon(7), 2.6f);
      }
      break;
    case ball::PumpkinReward::SkinPiece7:
      AddSkinPiece(7);
      AddPumpkinPopup(screens.pumpkinPopups.get(), "vampire");
      if (menu) {
        menu->ShowSkinTip(texts->GetString("GETMETIP", std::to_string(66 - ringfall::profile::Current().skinPieces[7])),
                          menu->icon(8), 2.6f);
      }
      break;
    case ball::PumpkinReward::Fireworks:
      ballfx::PlayParticles(fireworksParticles.get());
      ballfx::PlaySound(fireworksSound.get());
      AddPumpkinPopup(screens.pumpkinPopups.get(), "lihua");
      break;
  }
  if (RoundEvents::listening()) RoundEvents::Emit("pumpkin row " + std::to_string(row));
}

void BallController::FlyIcon(const std::string& strName) {
  // Zero means no flight: an unknown name, or a ticket while the hell mode box is closed, ends
  // here without creating an icon.
  int type = 0;
  if (strName == "spirit") {
    type = 2;
  } else if (strName == "revivemoney") {
    type = 1;
  } else if (strName == "ticket" && menu && menu->hellModeBoxShown()) {
    type = 3;
  }
  if (type == 0 || !menu || flyingIconTemplate.empty() || !engine::Templates::Has(flyingIconTemplate)) return;
  engine::GameObject* target = menu->IconFlightTarget(strName);
  engine::GameObject* canvasObject = menu->IconFlightCanvas();
  if (!target || !canvasObject) return;
  engine::GameObject* icon = engine::Object::Instantiate(flyingIconTemplate, canvasObject->transform());
  if (!icon) return;
  icon->SetActive(true);
  if (auto* move = icon->GetComponent<IconFlightAlongCurve>()) {
    // The target has to be set before Launch, and both only matter if the template carries the
    // flight component.
    move->target = target->transform()->position();
    move->Launch(type);
  }
}

void BallController::EnterBatForm() {
  if (!BatSkinWorn()) return;
  auto* list = gameObject()->GetComponentInChildren<SkinsListInfo>();
  // Skins[7] is swapped with the bat model, so the list must hold at least eight entries. The
  // inBatForm test keeps the particles from playing again when a boost follows a boost.
  if (!list || list->Skins.size() <= 7 || inBatForm) return;
  ballfx::PlayParticles(batParticles.get());
  inBatForm = true;
  if (list->Batman) list->Batman->SetActive(true);
  if (list->Skins[7]) list->Skins[7]->SetActive(false);
}

void BallController::LeaveBatForm() {
  // The form is left only while the bat skin still counts as worn. If the skin list is not found,
  // inBatForm stays set and a later call can try again.
  if (!inBatForm || !BatSkinWorn()) return;
  auto* list = gameObject()->GetComponentInChildren<SkinsListInfo>();
  if (!list || list->Skins.size() <= 7) return;
  inBatForm = false;
  if (list->Batman) list->Batman->SetActive(false);
  if (list->Skins[7]) list->Skins[7]->SetActive(true);
}

// Grants at most one skin for each call and returns its id, or a negative value when nothing is
// earned. Ownership is set here, before any popup is answered.
int BallController::UnlockEarnedSkin() {
  const ball::SkinProgress progress{ringfall::profile::Current().ownedSkins, ringfall::profile::Current().skinPieces,
                                    ringfall::profile::Current().level, ringfall::profile::Current().depth};
  const int id = ball::FindUnlockableSkin(GameConfig::skindata(), progress);
  if (id >= 0) {
    ringfall::profile::Current().SetSkinOwned(id, true);
    if (RoundEvents::listening()) RoundEvents::Emit("skin unlocked " + std::to_string(id));
  }
  return id;
}

void BallController::AddSkinPiece(int id) {
  // Ids outside 0 to kSlots - 1 and skins already owned are refused, so no further pieces pile up
  // for a finished skin.
  if (id < 0 || id >= ringfall::profile::Profile::kSlots || ringfall::profile::Current().HasSkin(id)) return;
  ringfall::profile::Current().AddSkinPieces(id, 1);
  const int unlocked = UnlockEarnedSkin();
  if (unlocked < 0) return;
  // The popup shows the skin that the unlock check returned, not the id passed in, because that
  // check also looks at level and depth.
  unlockedSkin = unlocked;
  if (screens.newSkin) screens.newSkin->SetActive(true);
  ballfx::SetSprite(screens.newSkinIcon.get(), menu ? menu->icon(unlockedSkin + 1) : std::string());
}

}  // namespace ringfall::round
