#include "engine/ui/panel_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

std::vector<PanelMotion*>& Live() {
  static std::vector<PanelMotion*> live;
  return live;
}

}  // namespace

PanelMotion::PanelMotion(const PanelMotion& other)
    : Cloneable<PanelMotion>(other),
      delay(other.delay),
      duration(other.duration),
      fromScale(other.fromScale),
      openSound(other.openSound),
      closeSound(other.closeSound) {}

PanelMotion::~PanelMotion() { std::erase(Live(), this); }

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
  Restart();
}

void PanelMotion::OnDisable() {
  std::erase(Live(), this);
  // Back at rest, so a screen switched off mid-motion is whole next time.
  if (haveRestScale_) transform()->SetLocalScale(restScale_);
  if (CanvasGroup* g = gameObject()->GetComponent<CanvasGroup>()) {
    g->alpha = 1.0f;
    g->blocksRaycasts = true;
  }
  // Switched off on its own (not a whole screen or scene going away).
  const Transform* parent = transform()->parent();
  const bool parentUp = parent == nullptr || parent->gameObject()->activeInHierarchy();
  if (!gameObject()->activeSelf() && parentUp && soundPlayed_ && !closeSound.empty()) Audio::PlayEffect(closeSound);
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
