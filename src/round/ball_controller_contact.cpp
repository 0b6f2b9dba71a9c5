// Contacts of the ball with layer segments, and what a bounce leaves behind.
#include <string>

#include "ball/fx.h"
#include "ball/game_settings.h"
#include "ball/round_stats.h"
#include "data/base_profile.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "platform/vibration.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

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
  ++deferDepth_;

  motion.Touch();
  ToDracula();

  const bool shield = slotActive(_ReviveEffect);
  if (shield && tag != "Finish") destroyLayerRoutine(currentLayer(), true);

  if (tag == "Fail" && !shield) {
    if (charged()) {
      currentPlatform = x;
      scoreInRow = L();
      ForceDestroy(xLayer, true);
      PlayBreakEffects();
      OnPlaySkinEffect(_largePot, false);
    } else {
      OnPlaySkinEffect(_largePot, false);
      playScenceEndEffect();
      EndRound(BaseProfile::gametype == 2);
    }
  }

  if (tag == "Untagged") {
    redPacket.OnSafeContact(diaoluoCount, GameSettings()->getRedPacketMinLevel);
    diaoluoCount = 0;
  }

  if (tag == "Finish") {
    Win();
    scoreInRow = 0;
  } else if (x != currentPlatform.get()) {
    currentPlatform = x;
    if (charged()) {
      PlayBreakEffects();
      ForceDestroy(xLayer, true);
      scoreInRow = L();
      OnPlaySkinEffect(_largePot, false);
      redPacket.OnChargedSmash();
    } else {
      scoreInRow = L();
      LeaveDecal(*x);
      ballfx::PlaySound(splash.get());
      motion.bounceKick = true;
      OnPlaySkinEffect(slotActive(_littleChongCi) ? _largePot : _littlePot, false);
    }
  } else {
    OnPlaySkinEffect(slotActive(_littleChongCi) ? _largePot : _littlePot, false);
    scoreInRow = L();
    LeaveDecal(*x);
    motion.bounceKick = true;
    if (scoreNow != 0) {
      ballfx::PlaySound(splash.get());
    } else {
      playScenceEndEffect();
      EndRound(BaseProfile::gametype == 2);
    }
  }

  ballfx::PlayParticles(psSplash.get());
  FlashDone();
  if (BaseProfile::vibrateOn == 1) ringfall::platform::Vibration::Start(20, 0, -1);
  SetSlotActive(_ReviveEffect, false);
  if (engine::Random::Range(0, 100) < 20) playRandomScenceEffect();
  if (redPacket.TakeCheck() && BaseProfile::GameMode == 0 && cash) cash->CheckRedPacket();

  --deferDepth_;
  FlushPickups();
}

void BallController::OnTriggerEnter(engine::Collider& other) { HandlePickup(other); }

void BallController::EndRound(bool win) {
  if (win) {
    Win();
  } else {
    Fail();
  }
}

void BallController::LeaveDecal(engine::GameObject& segment) {
  const SkinEffectSlot& slot = skinEffectList.size() > _GloalColor ? skinEffectList[_GloalColor] : SkinEffectSlot{};
  if (slot.templateName.empty() || !engine::Templates::Has(slot.templateName)) return;
  const engine::Vector3 ball = transform()->position();
  const engine::Vector3 at{ball.x, segment.transform()->position().y + 1.5f, ball.z};
  engine::GameObject* decal =
      engine::Object::Instantiate(slot.templateName, at, engine::Quaternion::identity(), segment.transform());
  if (!decal) return;
  decal->transform()->SetPosition(at);
  decal->transform()->SetLocalScale({1.001f, 1.001f, 1.001f});
  const int r = engine::Random::Range(-180, 180);
  decal->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(r)));
  decal->SetActive(true);
}

void BallController::PlayBreakEffects() {
  if (isGlass > 0) {
    OnPlaySkinEffect(_BoomEffect, false);
    mcshark(3.0f, 0.26f);
  }
  // Every smash is heard: glass shatters, any other layer breaks.
  if (isGlass == 1) {
    ballfx::PlaySound(gbreak.get());
  } else {
    ballfx::PlaySound(sbreak.get());
  }
}

}  // namespace ringfall::round
