#include "app/autoplay_bot.h"

#include "app/keyboard_turn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/round_freeze.h"
#include "ads/sdk/simulated_ad_sdk.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "menus/round_start_animation.h"
#include "replay/actions.h"
#include "round/ball_controller.h"
#include "tower/ring_geometry.h"
#include "tower/ring_segment.h"
#include "tower/tower_controller.h"

using ringfall::round::BallController;

namespace ringfall::app {
namespace {

// Half the ball's width as an angle at its path radius, plus a safety margin.
constexpr float kBallHalfAngle = 6.6f;
constexpr float kMargin = 3.0f;
constexpr float kBallRadius = 0.908f;
constexpr float kPlateHalf = 1.5f;  // half a plate's thickness
constexpr int kRestingFrames = 30;  // frames without moving up or down: the ball lies still

struct Arc {
  float start;
  float span;
  bool deadly;
  bool plain;  // a plain safe plate: only a landing on one asks for a packet
};

std::vector<Arc> ArcsOf(engine::GameObject& layer) {
  std::vector<Arc> arcs;
  const int n = layer.transform()->childCount();
  for (int i = 0; i < n; ++i) {
    engine::GameObject* child = layer.transform()->GetChild(i)->gameObject();
    if (!child->activeInHierarchy()) continue;
    const auto* seg = child->GetComponent<ringfall::tower::RingSegment>();
    if (!seg) continue;
    arcs.push_back({engine::Mathf::Repeat360(seg->startAngle), seg->span, child->CompareTag("Fail"),
                    child->CompareTag("Untagged")});
  }
  return arcs;
}

bool Covered(const std::vector<Arc>& arcs, float angle, bool deadlyOnly) {
  for (const Arc& a : arcs) {
    if (deadlyOnly && !a.deadly) continue;
    if (a.span >= 360.0f || engine::Mathf::Repeat360(angle - a.start) < a.span) return true;
  }
  return false;
}

// Whether only plain safe plates lie under `angle` (none deadly, none of a theme's own).
bool CoveredByPlain(const std::vector<Arc>& arcs, float angle) {
  bool plain = false;
  for (const Arc& a : arcs) {
    if (a.span < 360.0f && engine::Mathf::Repeat360(angle - a.start) >= a.span) continue;
    if (!a.plain) return false;
    plain = true;
  }
  return plain;
}

// Whether the ball's whole width at `angle` is free of what `blocked` says.
template <class F>
bool ClearAround(float angle, float halfWidth, F blocked) {
  for (float d = -halfWidth; d <= halfWidth + 1e-3f; d += 1.0f) {
    if (blocked(angle + d)) return false;
  }
  return true;
}

// The spot nearest to `from` (at one-degree steps, both ways) that `good` accepts.
template <class F>
bool Nearest(float from, F good, float* out) {
  for (int d = 0; d <= 180; ++d) {
    for (int sign : {1, -1}) {
      const float a = from + static_cast<float>(sign * d);
      if (good(a)) {
        *out = a;
        return true;
      }
      if (d == 0) break;
    }
  }
  return false;
}

// The middle of the run of spots `good` accepts around `at` (at most half
// the ring each way): where a person aims in a gap or on a plate.
template <class F>
float MiddleOf(float at, F good) {
  int left = 0, right = 0;
  while (left < 180 && good(at - static_cast<float>(left + 1))) ++left;
  while (right < 180 && good(at + static_cast<float>(right + 1))) ++right;
  return at + 0.5f * static_cast<float>(right - left);
}

// Presses through a named action, so a record of the run holds the press.
void ClickIfShown(const char* path) {
  engine::GameObject* go = engine::Scene::Find(path);
  if (!go || !go->GetComponent<engine::Button>()) return;
  replay::Actions::Perform({"click", path, 0});
}

}  // namespace

// A person needs about a quarter of a second to react to a new layer and
// misjudges a spot by several degrees; the beginner a good deal more.
float BotSkill::ReactionSeconds() const { return 0.36f * (1.0f - engine::Mathf::Clamp01(level)); }
float BotSkill::AimErrorDegrees() const { return 10.0f * (1.0f - engine::Mathf::Clamp01(level)); }
float BotSkill::FingerPixels(float cap) const {
  // From a slow 12 pixels a frame up to the most the tower counts.
  return 12.0f + (cap - 12.0f) * engine::Mathf::Clamp01(level);
}

AutoplayBot::AutoplayBot(const BotSkill& skill) : skill_(skill), rng_(skill.seed ^ 0x9e3779b97f4a7c15ull) {}

float AutoplayBot::NextAimError() {
  const float spread = skill_.AimErrorDegrees();
  if (spread <= 0.0f) return 0.0f;
  std::normal_distribution<float> error(0.0f, spread);
  return error(rng_);
}

bool AutoplayBot::BallClearOfPlates(const BallController& ball, const ringfall::tower::TowerController& base) const {
  const float y = ball.transform()->position().y;
  const int index = ball.currentLayerIndex;
  for (int i = std::max(0, index - 1); i <= index && i < static_cast<int>(base.platforms.size()); ++i) {
    engine::GameObject* layer = base.platforms[static_cast<size_t>(i)].get();
    if (!layer || !layer->activeInHierarchy() || layer->transform()->childCount() == 0) continue;
    const float ly = layer->transform()->position().y;
    if (std::fabs(y - ly) < kPlateHalf + kBallRadius + 0.4f) return false;
  }
  return true;
}

bool AutoplayBot::ChooseTarget(BallController& ball, ringfall::tower::TowerController& base, float ballAngle,
                               float* target, bool middle, bool lookAhead) const {
  const size_t index = static_cast<size_t>(ball.currentLayerIndex);
  engine::GameObject* layer = base.platforms[index].get();
  if (!layer) return false;
  const std::vector<Arc> arcs = ArcsOf(*layer);
  if (arcs.empty()) return false;
  const float half = kBallHalfAngle + kMargin;
  // A spot for a landing: the ball's whole width on plain plates. A theme's
  // own plates are safe too, but a landing on them asks for no packet and
  // leaves the fall counted, so aiming at one would bounce there for ever.
  auto onPlainPlate = [&](float a) { return ClearAround(a, half, [&](float x) { return !CoveredByPlain(arcs, x); }); };
  if (landAfterLayers > 0 && ball.layersFallen >= landAfterLayers && !ball.Charged() &&
      Nearest(ballAngle, onPlainPlate, target)) {
    return true;
  }
  // A gap wide enough for the ball, else a plate that is not deadly.
  auto inGap = [&](float a) { return ClearAround(a, half, [&](float x) { return Covered(arcs, x, false); }); };
  engine::GameObject* below = index + 1 < base.platforms.size() ? base.platforms[index + 1].get() : nullptr;
  if (lookAhead && below) {
    // A gap over a spot of the next layer that is not deadly, so the ball
    // needs no quick turn while it falls. Both layers turn about one axis:
    // an angle of this layer is that angle plus `offset` in the next one.
    const engine::Vector3 world = layer->transform()->TransformPoint({1.0f, 0.0f, 0.0f});
    const engine::Vector3 there = below->transform()->InverseTransformPoint(world);
    const float offset = std::atan2(-there.z, there.x) * engine::Mathf::Rad2Deg;
    const std::vector<Arc> next = ArcsOf(*below);
    auto planned = [&](float a) {
      return inGap(a) &&
             ClearAround(a + offset, kBallHalfAngle + kMargin, [&](float x) { return Covered(next, x, true); });
    };
    if (Nearest(ballAngle, planned, target)) {
      if (middle) *target = MiddleOf(*target, planned);
      return true;
    }
  }
  if (Nearest(ballAngle, inGap, target)) {
    if (middle) *target = MiddleOf(*target, inGap);
    return true;
  }
  if (ball.Charged()) return false;  // a charged ball smashes whatever it lands on
  auto safe = [&](float a) { return ClearAround(a, half, [&](float x) { return Covered(arcs, x, true); }); };
  if (!Nearest(ballAngle, safe, target)) return false;
  if (middle) *target = MiddleOf(*target, safe);
  return true;
}

void AutoplayBot::Steer(BallController& ball, ringfall::tower::TowerController& base) {
  lastTurn_ = 0.0f;
  if (keys) {
    keys->SetKey(-1, false);
    keys->SetKey(1, false);
  }
  const int index = ball.currentLayerIndex;
  if (index < 0 || index >= static_cast<int>(base.platforms.size())) return;
  engine::GameObject* layer = base.platforms[static_cast<size_t>(index)].get();
  if (!layer) return;
  const engine::Vector3 local = layer->transform()->InverseTransformPoint(ball.transform()->position());
  const float ballAngle = engine::Mathf::Repeat360(std::atan2(-local.z, local.x) * engine::Mathf::Rad2Deg);
  const bool sharp = skill_.level >= 1.0f;
  float target = ballAngle;
  if (sharp) {
    if (!ChooseTarget(ball, base, ballAngle, &target)) return;
  } else {
    // A person picks a spot once per look (a new layer after the reaction
    // time, or a bounce), the middle of the nearest gap or safe plate, and
    // moves the tower to it, missing it by the aim error; the sharp bot
    // looks again every frame and takes the nearest spot that will do.
    const float y = ball.transform()->position().y;
    const bool bounced = falling_ && y > lastY_;
    falling_ = y < lastY_;
    restingFrames_ = std::fabs(y - lastY_) < 1e-4f ? restingFrames_ + 1 : 0;
    lastY_ = y;
    if (index != seenLayer_) {
      seenLayer_ = index;
      reactUntil_ = engine::Time::time + skill_.ReactionSeconds();
      hasAim_ = false;
    }
    if (engine::Time::time < reactUntil_) return;
    if (!hasAim_ || bounced) {
      // Looking at the layer below too, most of the time: the more often the better the player.
      std::uniform_real_distribution<float> chance(0.0f, 1.0f);
      const bool lookAhead = chance(rng_) < 0.5f + 0.5f * engine::Mathf::Clamp01(skill_.level);
      hasAim_ = ChooseTarget(ball, base, ballAngle, &aim_, /*middle=*/true, lookAhead);
      if (hasAim_) aim_ = engine::Mathf::Repeat360(aim_ + NextAimError());
    }
    if (!hasAim_) return;
    target = aim_;
  }
  const float delta = engine::Mathf::DeltaAngle(ballAngle, target);
  // Turning while the ball is inside a plate's band would drag a plate into
  // it; a ball that has come to rest on a plate is dragged along, as a
  // person would when the ball stops bouncing.
  const bool resting = !sharp && restingFrames_ >= kRestingFrames;
  if (keys) {
    // Keys turn at one speed: hold the one towards the spot until close enough.
    const bool clear = BallClearOfPlates(ball, base) || resting;
    const int direction = !clear || std::fabs(delta) < 2.0f ? 0 : (delta > 0.0f ? 1 : -1);
    keys->SetKey(-1, direction < 0);
    keys->SetKey(1, direction > 0);
    lastTurn_ = direction != 0 ? delta : 0.0f;
    return;
  }
  if (std::fabs(delta) < 0.5f || (!BallClearOfPlates(ball, base) && !resting)) return;
  lastTurn_ = delta;

  const float width = static_cast<float>(std::max(1, engine::Device::screenWidth()));
  const float height = static_cast<float>(std::max(1, engine::Device::screenHeight()));
  // The ball's layer angle rises as the tower's turn falls; a drag to the
  // right lowers the turn by the tower's turn per screen width.
  const float rotateSpeed = base.TurnPerWidth() != 0.0f ? base.TurnPerWidth() : 1.0f;
  float dx = delta / rotateSpeed * width;
  float cap = std::max(1.0f, base.maxRotSpeed - 1.0f);
  if (!sharp) cap = std::max(1.0f, skill_.FingerPixels(cap));
  dx = engine::Mathf::Clamp(dx, -cap, cap);
  if (!finger_.pressed()) {
    // Pressing only sets the drag's start; the turn comes with the moves.
    finger_.Press({width * 0.5f, height * 0.2f});
    movedLastFrame_ = false;
    return;
  }
  engine::Vector2 at = finger_.position();
  at.x += dx;
  finger_.MoveTo(at);
  movedLastFrame_ = true;
}

void AutoplayBot::PressButtons(BallController& ball) {
  if (ball.ReloadPending()) return;
  if (keys) {
    // A new-skin offer is declined with Esc; every other screen's main
    // button (OK, restart, next, play) answers Enter.
    engine::GameObject* offer = engine::Scene::Find("BallCanvas/newSkinObj");
    if (offer && offer->activeInHierarchy()) {
      replay::Actions::Perform({"back_key", "", 0});
    } else {
      replay::Actions::Perform({"confirm", "", 0});
    }
    return;
  }
  // A message box (daily rewards, offers) is closed as its close button would.
  if (ball.menu && ball.menu->messageboxShown()) {
    replay::Actions::Perform({"close_message", "", 0});
    return;
  }
  switch (BallController::roundState.state) {
    case BallController::PlayState::Dead:
      // The revive on offer once (it may cost more than the player has), then the restart.
      if (!reviveTried_ && ball.menu && ball.menu->reviveOffered()) {
        reviveTried_ = true;
        if (watchAds) {
          ClickIfShown("MenuCanvas/reviveBox/reviveByVideo");
        } else {
          replay::Actions::Perform({"revive_offer", "", 0});
        }
      } else {
        ClickIfShown("BallCanvas/restartMenu/restartBTN");
      }
      break;
    case BallController::PlayState::Waiting:
      AnswerSkinOffer();
      if (FinishScreenSeen()) ClickIfShown("BallCanvas/finishMenu/nextStageBTN");
      if (!ball.isGameStarted && hellStage > 0) {
        StartHellStage();
      } else if (!ball.isGameStarted) {
        // The home screen: the menu's whole-screen play button, or the ball's own start.
        ClickIfShown("MenuCanvas/mainScence/tapToPlay");
        ClickIfShown("BallCanvas/startBTN");
      }
      break;
    case BallController::PlayState::Event:
      AnswerSkinOffer();
      break;
    default:
      break;
  }
}

void AutoplayBot::StartHellStage() {
  engine::GameObject* start = engine::Scene::Find("mainstart");
  auto* starter = start ? start->GetComponent<ringfall::menus::RoundStartAnimation>() : nullptr;
  if (starter) starter->StartAnimation(hellStage);
}

bool AutoplayBot::FinishScreenSeen() {
  if (!watchAds) return true;
  // With ads the finish screen stays up a moment, as a player reads it; its
  // native card loads meanwhile.
  constexpr float kFinishScreenSeconds = 1.5f;
  engine::GameObject* finish = engine::Scene::Find("BallCanvas/finishMenu");
  if (!finish) {
    finishSeconds_ = 0.0f;
    return true;
  }
  finishSeconds_ += engine::Time::deltaTime;
  return finishSeconds_ >= kFinishScreenSeconds;
}

void AutoplayBot::AnswerSkinOffer() {
  engine::GameObject* offer = engine::Scene::Find("BallCanvas/newSkinObj");
  if (!offer || !offer->activeInHierarchy()) {
    skinOfferTried_ = false;
    return;
  }
  // With ads, the new skin for a rewarded video once; declined when none played.
  if (watchAds && !skinOfferTried_) {
    skinOfferTried_ = true;
    ClickIfShown("BallCanvas/newSkinObj/skinAgreeBTN");
    return;
  }
  ClickIfShown("BallCanvas/newSkinObj/skinCancelBTN");
}

void AutoplayBot::Step() {
  BallController* ball = BallController::Instance();
  ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
  if (!ball || !base) return;
  if (watchAds &&
      (ringfall::ads::RoundFreeze::IsFrozen() || ringfall::ads::sdk::SimulatedAdSdk::Shared()->IsShowingFullScreen())) {
    Release();
    return;
  }
  if (BallController::roundState.state != BallController::PlayState::Playing || !ball->isActive) {
    Release();
    PressButtons(*ball);
    return;
  }
  reviveTried_ = false;
  Steer(*ball, *base);
  const float width = static_cast<float>(std::max(1, engine::Device::screenWidth()));
  // A finger that has wandered far is lifted after a still frame (no coasting).
  if (finger_.pressed() && !movedLastFrame_ && lastTurn_ == 0.0f &&
      (finger_.position().x < width * 0.15f || finger_.position().x > width * 0.85f)) {
    finger_.Release();
  }
  if (lastTurn_ == 0.0f) movedLastFrame_ = false;
}

void AutoplayBot::Release() {
  if (finger_.pressed()) finger_.Release();
  if (keys) {
    keys->SetKey(-1, false);
    keys->SetKey(1, false);
  }
  movedLastFrame_ = false;
}

}  // namespace ringfall::app
