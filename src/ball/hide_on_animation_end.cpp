#include "ball/hide_on_animation_end.h"

#include <algorithm>

#include "ball/fx.h"
#include "ball/pumpkin_reward_popups.h"
#include "ball/score_popups.h"
#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

float HideOnAnimationEnd::normalizedTime() const {
  // The clip on the object's animation player; without one, a clip of clipLength seconds.
  if (auto* anim = GetComponent<engine::Animation>()) {
    const engine::AnimationState* state = (*anim)[strName];
    return state ? state->normalizedTime() : 0.0f;
  }
  if (clipLength <= 0.0f) return 0.0f;
  return std::min(1.0f, elapsed_ / clipLength);
}

void HideOnAnimationEnd::Update() {
  elapsed_ += engine::Time::deltaTime;
  const float t = normalizedTime();
  if (t != 0.0f) isPlay = true;
  if (!(t >= 1.0f || (isPlay && t == 0.0f))) return;
  if (engine::Transform* parent = transform()->parent()) {
    if (auto* scores = parent->gameObject()->GetComponent<ScorePopups>()) scores->Remove(gameObject());
    if (auto* pumpkins = parent->gameObject()->GetComponent<PumpkinRewardPopups>()) pumpkins->Remove(gameObject());
  }
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

void PlayAnimationOnstart::Start() {
  if (!m_name.empty()) ballfx::PlayAnim(m_anim.get(), m_name);
}

void ActiveSelf::OnClick() { gameObject()->SetActive(true); }

void AutoDestroy::OnEnable() {
  // The longest particle duration of the object and its active children; an
  // effect without particles uses its own duration.
  const float particles = engine::ParticleSystem::LongestDuration(*gameObject());
  const float seconds = particles > 0.0f ? particles : duration;
  if (seconds > 0.0f) engine::Object::Destroy(gameObject(), seconds);
}
