/*
 * Plays one controller state at a time on the object tree. A state is entered through Enter, which
 * stores its name, resets the clock, raises the entry count and writes the first sample; Update
 * then moves the clock, samples, fires events and may enter the following state. The state is held
 * by name and looked up on each use, so a name the controller does not know simply leaves the
 * animator idle.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (!valid) return false;
  if (stateName == name) return true;
  const std::string_view layer = AnimatorController::kBaseLayer;
  // The size test comes first and keeps the index of the dot in range: "Base Layer.dash" has 10 +
  // 1 + 4 characters.
  return stateName.size() == layer.size() + 1 + name.size() && stateName.starts_with(layer) &&
         stateName[layer.size()] == '.' && stateName.substr(layer.size() + 1) == name;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  current_.clear();
  time_ = 0.0f;
  entered_ = false;
  // The old state is cleared first because Enter ignores null: with an unknown default state the
  // animator then has no state instead of a stale name.
  if (controller_) Enter(controller_->FindState(controller_->defaultState()), 0.0f);
}

void Animator::Awake() {
  // A state entered before Awake is kept, not restarted.
  if (controller_ && current_.empty()) Enter(controller_->FindState(controller_->defaultState()), 0.0f);
}

float Animator::Length() const {
  const AnimatorState* s = controller_ ? controller_->FindState(current_) : nullptr;
  return s && s->clip ? s->clip->length() : 0.0f;
}

void Animator::Enter(const AnimatorState* state, float normalizedTime) {
  if (!state) return;
  current_ = state->name;
  entered_ = true;
  ++enterCount_;
  const float length = state->clip ? state->clip->length() : 0.0f;
  // Starting at 0.5 in a 2 s clip sets the clock to 1 s. Play's default of minus infinity, NaN and
  // negative values all start at 0.
  time_ = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime * length : 0.0f;
  Sample();
}

void Animator::Sample() {
  const AnimatorState* s = controller_ ? controller_->FindState(current_) : nullptr;
  if (!s || !s->clip || !gameObject()) return;
  // Only the sampled time is wrapped; time_ keeps growing, which lets normalizedTime count loops.
  s->clip->SampleAnimation(*gameObject(), s->clip->WrapTime(time_));
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer > 0) {
    Log::Warning("Animator.Play: only layer 0 exists");
    return;
  }
  const AnimatorState* state = controller_ ? controller_->FindState(stateName) : nullptr;
  if (!state) {
    Log::Warning("Animator.Play: no state \"" + std::string(stateName) + "\" on " + name());
    return;
  }
  Enter(state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0) {
    Log::Warning("Animator.GetCurrentAnimatorStateInfo: only layer 0 exists");
    return info;
  }
  const AnimatorState* s = controller_ ? controller_->FindState(current_) : nullptr;
  if (!s) return info;
  info.valid = true;
  info.name = s->name;
  info.length = Length();
  info.loop = s->clip && s->clip->isLooping();
  // A looping 2 s clip at time_ 5 gives 2.5. Without a length to divide by, an entered state reads
  // as finished (1).
  info.normalizedTime = info.length > 0.0f ? time_ / info.length : (entered_ ? 1.0f : 0.0f);
  return info;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  return layer == 0 && controller_ && controller_->FindState(stateName) != nullptr;
}

void Animator::Update() {
  const AnimatorState* s = controller_ ? controller_->FindState(current_) : nullptr;
  if (!s) return;
  float dt = (unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed * s->speed;
  // The clock never runs backwards: a negative or non-finite step becomes 0, and the pose is still
  // sampled.
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  const float from = time_;
  time_ += dt;
  Sample();
  // Taken before the callbacks run, so that even re-entering the same state counts as a switch.
  const uint32_t entered = enterCount_;
  if (s->clip) {
    ForEachPassedEvent(*s->clip, from, time_, [this](const AnimationEvent& e) {
      if (e.callback) e.callback();
      onEvent.Invoke(e.name);
    });
  }
  // An event may have switched state or swapped the controller.
  if (enterCount_ != entered || !controller_) return;
  // Looked up afresh because a callback may have swapped in a controller whose default state is
  // unknown, which leaves the entry count unchanged.
  s = controller_->FindState(current_);
  if (!s || s->next.empty()) return;
  const bool looping = s->clip && s->clip->isLooping();
  const float length = s->clip ? s->clip->length() : 0.0f;
  // The next state starts at 0, dropping any overshoot. A state without a clip has length 0, so it
  // moves on in its first Update; an unknown `next` leaves the current state in place.
  if (!looping && time_ >= length) Enter(controller_->FindState(s->next), 0.0f);
}

}  // namespace engine
