/*
 * Keeps one playback state per named clip and moves the enabled ones forward each frame. Play
 * enables one state, clears the rest and writes its first frame; Update then advances the time,
 * writes the wrapped frame, reports the events passed and last of all ends a clip that plays once.
 * Event callbacks run in the middle of that and may change the list of states, so Update checks
 * its state again after them.
 */
#include "engine/anim/animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip ? clip->wrapMode : WrapMode::Once), name_(std::move(name)), clip_(std::move(clip)) {}

Animation::Animation(const Animation& other)
    : Cloneable<Animation>(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      unscaledTime(other.unscaledTime),
      onEvent(other.onEvent) {
  // The copy gets its own states, with their times and playing flags, while the clips stay shared.
  // autoPlayed_ is not copied, so the copy can still play by itself in Start.
  for (const auto& s : other.states_) states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(*s)));
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) { return Find(name); }
const AnimationState* Animation::operator[](std::string_view name) const { return Find(name); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (name.empty()) name = c->name;
  // Replacing assigns into the existing object, so pointers handed out by operator[] stay valid,
  // but time, speed and the playing flag return to their defaults.
  if (AnimationState* s = Find(name)) {
    *s = AnimationState(name, std::move(c));
    return;
  }
  states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(std::move(name), std::move(c))));
}

bool Animation::Play() {
  if (!clip) return false;
  if (!Find(clip->name)) AddClip(clip);
  return Play(clip->name);
}

bool Animation::Play(std::string_view name, PlayMode) {
  AnimationState* target = Find(name);
  if (!target) {
    Log::Warning(LogTag{"engine.anim.no_clip"},
                 "Animation.Play: no clip \"" + std::string(name) + "\" on " + this->name());
    return false;
  }
  for (const auto& s : states_) {
    if (s.get() == target) continue;
    s->enabled = false;
    s->time = 0.0f;
  }
  target->enabled = true;
  target->time = 0.0f;
  // Written at once so the objects do not keep their old pose until the next Update. An event at 0
  // is left to that Update.
  if (target->clip() && gameObject()) target->clip()->SampleAnimation(*gameObject(), 0.0f);
  return true;
}

void Animation::Stop() {
  for (const auto& s : states_) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = Find(name)) s->time = 0.0f;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_) {
    if (s->enabled) return true;
  }
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s && s->enabled;
}

void Animation::Sample() {
  if (!gameObject()) return;
  for (const auto& s : states_) {
    if (s->enabled && s->clip())
      s->clip()->SampleAnimation(*gameObject(), WrapClipTime(s->wrapMode, s->length(), s->time));
  }
}

void Animation::Awake() {
  if (clip && !Find(clip->name)) AddClip(clip);
}

void Animation::Start() {
  if (playAutomatically && clip && !autoPlayed_) {
    autoPlayed_ = true;
    Play();
  }
}

void Animation::Update() {
  const float clock = unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState* s = states_[i].get();
    if (!s->enabled || !s->clip()) continue;
    const std::shared_ptr<const AnimationClip> c = s->clip();  // kept alive through the callbacks
    float dt = clock * s->speed;
    // A negative speed therefore holds the clip still instead of playing it backwards.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    const float from = s->time;
    s->time += dt;
    const float length = c->length();
    const bool once = s->wrapMode == WrapMode::Once;
    // Decided before the callbacks run. With length 1, time 0.95 and a step of 0.1, time becomes
    // 1.05 and the frame is sampled at 1. If a callback then calls Play on this clip, time is 0,
    // below 1.05, and the check after the events leaves the fresh run alone.
    const bool ended = once && s->time >= length;
    c->SampleAnimation(*gameObject(), WrapClipTime(s->wrapMode, length, s->time));
    ForEachPassedEvent(*c, from, s->time, [this](const AnimationEvent& e) {
      if (e.callback) e.callback();
      onEvent.Invoke(e.name);
    });
    // Callbacks may have removed clips or restarted this one.
    if (i >= states_.size() || states_[i].get() != s || !s->enabled || s->time < from + dt) continue;
    if (ended) {
      s->enabled = false;
      s->time = 0.0f;
    }
  }
}

}  // namespace engine
