// Power-ups and pickups in play: coins, diamonds and crowns, Boost (five
// layers smashed in a row), Flash (a slow fall through one layer), the
// pumpkin draw, the flying icons and the bat form of the bat skin.
#include "round/power_ups.h"

#include <algorithm>
#include <string>

#include "ball/fx.h"
#include "ball/icon_flight_along_curve.h"
#include "ball/pumpkin_draw.h"
#include "ball/pumpkin_reward_popups.h"
#include "ball/round_events.h"
#include "ball/skins_list_info.h"
#include "data/game_config.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/task/waits.h"
#include "i18n/language_localization_manager.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

void CountUp(const ringfall::profile::IntKey& key) { key.Set(key.Get() + 1); }

// The collider sits on a child and the pickup as a whole is its parent. A collider at the root has
// none, so the result can be null and callers test it.
engine::GameObject* PickupObject(engine::Collider& c) {
  engine::Transform* parent = c.transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

// A missing list, or one without the popup component, means no popup; the reward itself is
// unaffected.
void AddPumpkinPopup(engine::GameObject* list, const std::string& name) {
  if (!list) return;
  if (auto* popups = list->GetComponent<PumpkinRewardPopups>()) popups->Add(name);
}

// A piece of skin `skin` (of `piecesForSkin`): its popup, and the tip of how
// many pieces are still missing.
void GiveSkinPiece(BallController& ball, int skin, int piecesForSkin, const char* popup) {
  // The piece is added before the count is read, so the tip already includes it: with 10 of 66
  // pieces held, this makes 11 and the tip says 55.
  ball.AddSkinPiece(skin);
  AddPumpkinPopup(ball.screens.pumpkinPopups.get(), popup);
  if (!ball.menu) return;
  const int missing = piecesForSkin - ringfall::profile::Current().skinPieces[skin];
  ball.menu->ShowSkinTip(
      ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString("GETMETIP", std::to_string(missing)),
      ball.menu->icon(skin + 1), 2.6f);
}

// Skin 7 counts as worn when equipped, or when testedSkinState is 1.
bool BatSkinWorn() {
  return ringfall::profile::Current().skin == 7 || ringfall::profile::Current().testedSkinState == 1;
}

}  // namespace

// Applies the effect chosen by the collider's tag and then hides the pickup's owner. While pickups
// are held it only queues the collider, and ReleasePickups calls back in here later.
void PowerUps::HandlePickup(engine::Collider& pickup) {
  if (holdDepth_ > 0) {
    // Met during a contact or a smash: handled once that is over.
    pendingPickups_.emplace_back(&pickup);
    return;
  }
  // Looked up before the effect runs, since Boost and Flash smash layers and the owner is still
  // needed at the end.
  engine::GameObject* owner = PickupObject(pickup);
  const std::string tag = pickup.tag();
  if (RoundEvents::listening()) RoundEvents::Emit("pickup " + tag);
  if (tag == "Boost") {
    Boost();
  } else if (tag == "Flash") {
    Flash();
  } else if (tag == "crown" || tag == "diamond" || tag == "coin") {
    if (tag == "crown") {
      // Stores the new total, not a difference: with 4 crowns the value passed is 5. Diamonds and
      // coins work the same way.
      BallController::SetStoredInt("crown", ringfall::profile::Current().crowns + 1);
      ballfx::PlaySound(ball_.crownSound.get());
      ball_.PlaySceneEffect(5, false);
    } else if (tag == "diamond") {
      BallController::SetStoredInt("diamond", ringfall::profile::Current().diamonds + 1);
      ballfx::PlaySound(ball_.diamondSound.get());
      ball_.PlaySceneEffect(4, false);
    } else {
      BallController::SetStoredInt("coin", ringfall::profile::Current().coins + 1);
      ballfx::PlaySound(ball_.coinSound.get());
      ball_.PlaySceneEffect(3, false);
    }
  } else if (tag == "pumpin") {
    ballfx::PlaySound(ball_.diamondSound.get());
    // Hidden before the draw, because the reward may itself be a Boost or a Flash that starts
    // smashing layers.
    if (owner) owner->SetActive(false);
    OpenPumpkin();
    return;
  } else {
    // An unknown tag leaves the object visible and changes nothing.
    return;
  }
  if (owner) owner->SetActive(false);
}

// Holds nest, so each one needs its own ReleasePickups. After two holds and one release the depth
// is 1 and pickups still wait.
void PowerUps::HoldPickups() { ++holdDepth_; }

void PowerUps::ReleasePickups() {
  // Never goes below zero, so a surplus release cannot cancel a later hold.
  if (holdDepth_ > 0) --holdDepth_;
  if (holdDepth_ > 0) return;
  while (!pendingPickups_.empty()) {
    // The entry is copied out and erased before it is handled, because handling it may smash a
    // layer and change the queue. An index or iterator kept across that call could go stale.
    engine::Ref<engine::Collider> next = pendingPickups_.front();
    pendingPickups_.erase(pendingPickups_.begin());
    engine::Collider* c = next.get();
    // The reference comes back null if the collider was destroyed while it waited.
    if (!c) continue;
    // A pickup met twice (by the ball and by the smash) is taken once.
    engine::GameObject* owner = PickupObject(*c);
    // A hidden owner means the pickup was already taken. Where the owner carries the collider's
    // own tag this test is passed over, and the list of taken ids decides instead.
    if (owner && !owner->activeSelf() && !owner->CompareTag(c->tag())) continue;
    if (std::find(takenPickups_.begin(), takenPickups_.end(), c->instanceId()) != takenPickups_.end()) continue;
    // Recorded before handling, so the same collider met again during its own effect is skipped.
    takenPickups_.push_back(c->instanceId());
    HandlePickup(*c);
  }
}

void PowerUps::Boost() {
  ballfx::PlaySound(ball_.boostSound.get());
  ball_.PlaySceneEffect(1, false);
  // Raised before the routine starts, because the routine lowers it at its end; set afterwards, it
  // could stay on after a routine that stopped at once.
  inBoost = true;
  boostTask_ = ball_.StartCoroutine(BoostRoutine());
  // Ends a running flash, so its slow fall and particles do not last into the boost.
  FlashDone();
  EnterBatForm();
  CountUp(ringfall::profile::kBoostCount);
}

engine::Task PowerUps::BoostRoutine() {
  for (int k = 0; k < 5; ++k) {
    // Stops at the finish layer and when the round is over.
    if (BallController::roundState.state != BallController::PlayState::Playing ||
        ball_.currentLayerIndex >= ball_.LayerCount() - 1)
      break;
    // The streak grows by the level number per layer: at level 3, five layers add 15.
    ball_.scoreInRow += ball_.LevelNumber();
    ball_.SmashCurrentLayer(ball_.CurrentLayer(), false);
    co_await engine::WaitForSecondsRealtime{0.15f};
  }
  inBoost = false;
}

void PowerUps::Flash() {
  ballfx::PlaySound(ball_.flashSound.get());
  // The bat form belongs to Boost, so it is left before the slow fall begins.
  LeaveBatForm();
  ball_.BreakLayer(ball_.CurrentLayer(), false);
  ball_.PlaySceneEffect(2, false);
  ball_.motion.StartFlash(ball_.Body());
  if (ball_.flashParticles) ball_.flashParticles->SetActive(true);
  inBoost = false;
  CountUp(ringfall::profile::kFlashCount);
}

void PowerUps::FlashDone() {
  // Hands back the drag of the layer the ball is at now, which may differ from the one where the
  // flash began. Boost calls this without asking whether a flash is running.
  ball_.motion.EndFlash(ball_.Body(), ball_.CurrentLayerDrag());
  if (ball_.flashParticles && ball_.flashParticles->activeSelf()) ball_.flashParticles->SetActive(false);
}

void PowerUps::OpenPumpkin() {
  CountUp(ringfall::profile::kPumpkinCount);
  // The draw picks a row by the configured weights; RewardForRow then turns it into a reward,
  // taking into account whether skins 6 and 7 are already owned.
  const int row = ball::DrawPumpkinRow(ball::PumpkinWeights(GameConfig::pumpindata()));
  const ball::PumpkinReward reward = ball::RewardForRow(row, ringfall::profile::Current().HasSkin(6),
                                                        ringfall::profile::Current().HasSkin(7));
  switch (reward) {
    case ball::PumpkinReward::Boost:
      Boost();
      AddPumpkinPopup(ball_.screens.pumpkinPopups.get(), "boost");
      break;
    case ball::PumpkinReward::Flash:
      Flash();
      AddPumpkinPopup(ball_.screens.pumpkinPopups.get(), "flash");
      break;
    case ball::PumpkinReward::Stamina:
      ringfall::profile::Current().AddStamina(1, false);
      if (ball_.menu) ball_.menu->updateDataCurrency();
      FlyIcon("spirit");
      break;
    case ball::PumpkinReward::SkinPiece6:
      // The 9 here and the 66 below only feed the tip about missing pieces. The unlock itself is
      // decided from GameConfig::skindata(), so the numbers have to agree with it.
      GiveSkinPiece(ball_, 6, 9, "frank");
      break;
    case ball::PumpkinReward::SkinPiece7:
      GiveSkinPiece(ball_, 7, 66, "vampire");
      break;
    case ball::PumpkinReward::Fireworks:
      ballfx::PlayParticles(ball_.fireworksParticles.get());
      ballfx::PlaySound(ball_.fireworksSound.get());
      AddPumpkinPopup(ball_.screens.pumpkinPopups.get(), "lihua");
      break;
  }
  if (RoundEvents::listening()) RoundEvents::Emit("pumpkin row " + std::to_string(row));
}

// Type 0 means there is nothing to fly: an unknown kind, or a ticket while the menu does not show
// its hell mode box. A missing menu, template, target or canvas also ends the call quietly.
void PowerUps::FlyIcon(const std::string& kind) {
  int type = 0;
  if (kind == "spirit") {
    type = 2;
  } else if (kind == "revivemoney") {
    type = 1;
  } else if (kind == "ticket" && ball_.menu && ball_.menu->hellModeBoxShown()) {
    type = 3;
  }
  if (type == 0 || !ball_.menu || ball_.flyingIconTemplate.empty() || !engine::Templates::Has(ball_.flyingIconTemplate))
    return;
  engine::GameObject* target = ball_.menu->IconFlightTarget(kind);
  engine::GameObject* canvasObject = ball_.menu->IconFlightCanvas();
  if (!target || !canvasObject) return;
  engine::GameObject* icon = engine::Object::Instantiate(ball_.flyingIconTemplate, canvasObject->transform());
  if (!icon) return;
  icon->SetActive(true);
  if (auto* move = icon->GetComponent<IconFlightAlongCurve>()) {
    // The target is set before Launch so that the flight knows where it ends.
    move->target = target->transform()->position();
    move->Launch(type);
  }
}

void PowerUps::EnterBatForm() {
  if (!BatSkinWorn()) return;
  auto* list = ball_.gameObject()->GetComponentInChildren<SkinsListInfo>();
  // The size check covers the access to Skins[7] below, and inBatForm keeps a second Boost from
  // replaying the change.
  if (!list || list->Skins.size() <= 7 || inBatForm) return;
  ballfx::PlayParticles(ball_.batParticles.get());
  inBatForm = true;
  if (list->Batman) list->Batman->SetActive(true);
  if (list->Skins[7]) list->Skins[7]->SetActive(false);
}

void PowerUps::LeaveBatForm() {
  // Does nothing unless the form is on and the skin still counts as worn, then reverses the swap
  // made by EnterBatForm.
  if (!inBatForm || !BatSkinWorn()) return;
  auto* list = ball_.gameObject()->GetComponentInChildren<SkinsListInfo>();
  if (!list || list->Skins.size() <= 7) return;
  inBatForm = false;
  if (list->Batman) list->Batman->SetActive(false);
  if (list->Skins[7]) list->Skins[7]->SetActive(true);
}

}  // namespace ringfall::round
