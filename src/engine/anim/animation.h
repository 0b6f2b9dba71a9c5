#pragma once
// Animation: plays named clips on its object tree (popups, the start-of-game
// camera move). Each clip has a state with its time, speed and wrap mode;
// Play(name) starts it from the beginning and stops the others. A clip that
// plays once stops at its end, its last frame applied and its time back at 0
// (so normalizedTime reads 0 again); ClampForever holds the last frame and
// keeps counting; Loop and PingPong go on. Clips advance in Update on the
// scaled clock (unscaled when asked).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length() : 0.0f; }

  float time = 0.0f;
  float speed = 1.0f;
  WrapMode wrapMode = WrapMode::Once;
  bool enabled = false;  // playing

  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }

 private:
  friend class Animation;
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
};

class Animation : public Cloneable<Animation> {
 public:
  enum class PlayMode { StopSameLayer, StopAll };

  Animation() = default;
  Animation(const Animation& other);

  std::shared_ptr<const AnimationClip> clip;  // the default clip
  bool playAutomatically = true;
  bool unscaledTime = false;
  UiEvent<const std::string&> onEvent;

  // Adds (or replaces) a clip under `name` (its own name when empty).
  void AddClip(std::shared_ptr<const AnimationClip> c, std::string name = {});
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // nullptr when there is no such clip.
  AnimationState* operator[](std::string_view name);
  const AnimationState* operator[](std::string_view name) const;

  // The default clip; false when there is none.
  bool Play();
  // False (with a warning) for an unknown name. Both modes stop the others:
  // there is one layer.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Writes the current frame of every playing clip.
  void Sample();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  AnimationState* Find(std::string_view name) const;
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool autoPlayed_ = false;
};

}  // namespace engine
