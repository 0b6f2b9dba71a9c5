// Contacts of the ball with layer segments, and what a bounce leaves behind.
#include <string>

#include "ball/fx.h"
#include "ball/game_settings.h"
#include "ball/round_stats.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "platform/vibration.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// Turns one physical contact of the ball into its results: a win, the end of the round, a smashed
// layer or a plain bounce with sound, splat and decal. The contact handler reads the segment's tag
// and parent first, then lets a revive shield break the layer, then chooses by tag, by Charged()
// and by whether the segment is the one last touched. Pickups are held from the start of the
// contact and released at its end, so their effects cannot cut into these decisions.
engine::GameObject* ParentOf(engine::GameObject* go) {
  engine::Transform* parent = go ? go->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

}  // namespace

void BallController::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* x = collision.gameObject;
  if (!x) return;
  if (roundState.state == PlayState::Playing) RoundStats::CountBounce(engine::Time::frameCount);
  // Decided before anything breaks: a break moves the segment off its layer.
  engine::GameObject* xLayer = ParentOf(x);
  const std::string tag = x->tag();
  powerUps.HoldPickups();

  motion.Touch();
  powerUps.LeaveBatForm();

  const bool shield = SlotActive(kReviveShield);
  if (shield && tag != "Finish") BreakLayer(CurrentLayer(), true);

  if (tag == "Fail" && !shield) {
    // The row is reset before the smash here, so SmashCurrentLayer adds just LevelNumber(). The
    // other charged branch smashes first and resets after. With level 4 and a row of 12, this path
    // scores 4 and that one scores 12.
    if (Charged()) {
      touchedSegment = x;
      scoreInRow = LevelNumber();
      SmashCurrentLayer(xLayer, true);
      PlayBreakEffects();
      PlaySkinEffect(kBigSplat, false);
    } else {
      PlaySkinEffect(kBigSplat, false);
      PlaySceneEndEffect();
      // Level type 2 has no losing contact: the same hit that fails other rounds is passed on as a
      // win.
      EndRound(ringfall::profile::Current().levelType == 2);
    }
  }

  if (tag == "Untagged") {
    cashRewardTrigger.OnSafeContact(layersFallen, GameSettings()->getRedPacketMinLevel);
    layersFallen = 0;
  }

  if (tag == "Finish") {
    Win();
    scoreInRow = 0;
  } else if (x != touchedSegment.get()) {
    touchedSegment = x;
    if (Charged()) {
      PlayBreakEffects();
      SmashCurrentLayer(xLayer, true);
      scoreInRow = LevelNumber();
      PlaySkinEffect(kBigSplat, false);
      cashRewardTrigger.OnChargedSmash();
    } else {
      scoreInRow = LevelNumber();
      LeaveDecal(*x);
      ballfx::PlaySound(splashSound.get());
      motion.bounceKick = true;
      PlaySkinEffect(SlotActive(kChargingTrail) ? kBigSplat : kSplat, false);
    }
  } else {
    PlaySkinEffect(SlotActive(kChargingTrail) ? kBigSplat : kSplat, false);
    scoreInRow = LevelNumber();
    LeaveDecal(*x);
    motion.bounceKick = true;
    if (scoreNow != 0) {
      ballfx::PlaySound(splashSound.get());
    } else {
      PlaySceneEndEffect();
      EndRound(ringfall::profile::Current().levelType == 2);
    }
  }

  ballfx::PlayParticles(landingParticles.get());
  powerUps.FlashDone();
  if (ringfall::profile::Current().vibrateOn == 1) ringfall::platform::Vibration::Start(20, 0, -1);
  // The shield is dropped at the end of the contact, so one revive covers a single landing. It has
  // to stay on until here because the tests above read the copy taken at the start.
  SetSlotActive(kReviveShield, false);
  if (engine::Random::Range(0, 100) < 20) PlayRandomSceneEffect();
  if (cashRewardTrigger.TakeCheck() && ringfall::profile::Current().hellStage == 0 && cash) cash->CheckRedPacket();

  powerUps.ReleasePickups();
}

void BallController::OnTriggerEnter(engine::Collider& other) { powerUps.HandlePickup(other); }

void BallController::EndRound(bool win) {
  if (win) {
    Win();
  } else {
    Fail();
  }
}

// The decal takes x and z from the ball but its height from the segment, 1.5 above the segment's
// origin. As a child of the segment it moves and disappears with it when the layer breaks.
void BallController::LeaveDecal(engine::GameObject& segment) {
  const SkinEffectSlot& slot = skinEffectSlots.size() > kDecal ? skinEffectSlots[kDecal] : SkinEffectSlot{};
  if (slot.templateName.empty() || !engine::Templates::Has(slot.templateName)) return;
  const engine::Vector3 ball = transform()->position();
  const engine::Vector3 at{ball.x, segment.transform()->position().y + 1.5f, ball.z};
  engine::GameObject* decal = engine::Object::Instantiate(slot.templateName, at, engine::Quaternion::identity(),
                                                          segment.transform());
  if (!decal) return;
  decal->transform()->SetPosition(at);
  decal->transform()->SetLocalScale({1.001f, 1.001f, 1.001f});
  const int r = engine::Random::Range(-180, 180);
  decal->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(r)));
  decal->SetActive(true);
}

// The burst and shake need any positive glassStyle, while the glass sound needs exactly 1. A style
// of 2 therefore bursts and shakes but plays the ordinary break sound.
void BallController::PlayBreakEffects() {
  if (glassStyle > 0) {
    PlaySkinEffect(kGlassBurst, false);
    ShakeCamera(3.0f, 0.26f);
  }
  // Every smash is heard: glass shatters, any other layer breaks.
  if (glassStyle == 1) {
    ballfx::PlaySound(glassBreakSound.get());
  } else {
    ballfx::PlaySound(breakSound.get());
  }
}

}  // namespace ringfall::round
