#include "engine/ui/panel_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

std::vector<PanelMotion*>& Live() {
  static std::vector<PanelMotion*> live;
  return live;
}

std::vector<PanelMotion*>& Leaving() {
  static std::vector<PanelMotion*> leaving;
  return leaving;
}

}  // namespace

PanelMotion::PanelMotion(const PanelMotion& other)
    : Cloneable<PanelMotion>(other),
      delay(other.delay),
      duration(other.duration),
      fromScale(other.fromScale),
      openSound(other.openSound),
      closeSound(other.closeSound),
      outDuration(other.outDuration),
      outScale(other.outScale) {}

PanelMotion::~PanelMotion() {
  std::erase(Live(), this);
  std::erase(Leaving(), this);
}

bool PanelMotion::IsLeaving(const GameObject& go) {
  for (const PanelMotion* m : Leaving()) {
    if (m->gameObject() == &go) return true;
  }
  return false;
}

bool PanelMotion::AnyLeaving() { return !Leaving().empty(); }

bool PanelMotion::AnyArriving() {
  return std::any_of(Live().begin(), Live().end(), [](const PanelMotion* m) { return !m->held_ && m->shown() < 1.0f; });
}

CanvasGroup* PanelMotion::Group() {
  if (auto* g = gameObject()->GetComponent<CanvasGroup>()) return g;
  return gameObject()->AddComponent<CanvasGroup>();
}

float PanelMotion::shown() const {
  if (held_) return 0.0f;
  const float t = elapsed_ - std::max(0.0f, delay);
  if (t <= 0.0f) return 0.0f;
  if (!(duration > 0.0f)) return 1.0f;
  return std::min(1.0f, t / duration);
}

void PanelMotion::SetHeld(bool held) {
  if (held_ == held) return;
  held_ = held;
  if (!held_) {
    // Released: it has waited long enough and arrives at once.
    Restart();
    elapsed_ = std::max(0.0f, delay);
  }
  Apply();
}

void PanelMotion::Restart() {
  // Without a wait it is one frame into its motion at once: seen, and
  // answering keys, in the frame it opens.
  elapsed_ = delay > 0.0f ? 0.0f : 1.0f / 60.0f;
  soundPlayed_ = false;
  Apply();
}

void PanelMotion::OnEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
  if (!haveRestScale_) {
    restScale_ = transform()->localScale();
    haveRestScale_ = true;
  }
  if (leaving_) {
    // Back while its picture was still leaving: on from that picture, no wait.
    const float alpha = Group()->alpha;
    StopLeaving();
    Restart();
    const float k = alpha >= 1.0f ? 1.0f : 1.0f - std::cbrt(1.0f - std::max(0.0f, alpha));  // inverse of the ease
    elapsed_ = std::max(0.0f, delay) + k * std::max(0.0f, duration);
    Apply();
    return;
  }
  Restart();
}

void PanelMotion::OnDisable() {
  std::erase(Live(), this);
  // Switched off on its own (not a whole screen or scene going away).
  const Transform* parent = transform()->parent();
  const bool parentUp = parent == nullptr || parent->gameObject()->activeInHierarchy();
  const bool onItsOwn = !gameObject()->activeSelf() && parentUp && !gameObject()->isDestroying();
  const CanvasGroup* g = gameObject()->GetComponent<CanvasGroup>();
  const float alpha = g ? g->alpha : 1.0f;
  if (onItsOwn && !held_ && soundPlayed_ && alpha > 0.0f && outDuration > 0.0f && haveRestScale_) {
    BeginLeaving(alpha);
  } else {
    // Back at rest, so a screen switched off mid-motion is whole next time.
    StopLeaving();
    BackAtRest();
  }
  if (onItsOwn && soundPlayed_ && !closeSound.empty()) Audio::PlayEffect(closeSound);
}

void PanelMotion::BackAtRest() {
  if (haveRestScale_) transform()->SetLocalScale(restScale_);
  if (CanvasGroup* g = gameObject()->GetComponent<CanvasGroup>()) {
    g->alpha = 1.0f;
    g->blocksRaycasts = true;
  }
}

void PanelMotion::BeginLeaving(float alpha) {
  // One stage per run of the frame loop steps every leaving picture; the
  // objects themselves are inactive and get no Update.
  static uint64_t steppedRun = 0;
  if (steppedRun != Engine::runId()) {
    Engine::AddDispatcherStage(&PanelMotion::StepAllLeaving);
    steppedRun = Engine::runId();
  }
  if (!leaving_) Leaving().push_back(this);
  leaving_ = true;
  leftAt_ = Time::unscaledTime;
  leaveAlpha_ = alpha;
  leaveScale_ = restScale_.x != 0.0f ? transform()->localScale().x / restScale_.x : 1.0f;
  Group()->blocksRaycasts = false;
}

void PanelMotion::StopLeaving() {
  if (!leaving_) return;
  leaving_ = false;
  std::erase(Leaving(), this);
}

void PanelMotion::StepAllLeaving() {
  if (Leaving().empty()) return;
  const std::vector<PanelMotion*> leaving = Leaving();  // a step may end one
  for (PanelMotion* m : leaving) m->StepLeaving();
}

void PanelMotion::StepLeaving() {
  const float t = std::min(1.0f, std::max(0.0f, Time::unscaledTime - leftAt_) / outDuration);
  if (t >= 1.0f || gameObject()->isDestroying()) {
    StopLeaving();
    BackAtRest();
    return;
  }
  const float eased = t * t;  // ease in: it lets go, then hurries away
  Group()->alpha = leaveAlpha_ * (1.0f - eased);
  transform()->SetLocalScale(restScale_ * (leaveScale_ + (outScale - leaveScale_) * eased));
}

void PanelMotion::Update() {
  if (!held_) elapsed_ += std::isfinite(Time::unscaledDeltaTime) ? std::max(0.0f, Time::unscaledDeltaTime) : 0.0f;
  Apply();
}

void PanelMotion::Apply() {
  const float k = shown();
  if (!held_ && !soundPlayed_ && elapsed_ >= std::max(0.0f, delay)) {
    soundPlayed_ = true;
    if (!openSound.empty()) Audio::PlayEffect(openSound);
  }
  const float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);  // ease out
  CanvasGroup* g = Group();
  g->alpha = eased;
  g->blocksRaycasts = !held_;
  if (haveRestScale_) {
    const float s = fromScale + (1.0f - fromScale) * eased;
    transform()->SetLocalScale(restScale_ * s);
  }
}

}  // namespace engine
