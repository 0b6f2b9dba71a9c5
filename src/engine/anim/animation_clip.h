#pragma once
// AnimationClip: keyed values over time for an object tree (position, scale,
// rotation, shown or hidden, a widget's alpha or fill, ...) and events at
// times. A clip addresses objects by a path of child names from the animated
// root ("" is the root itself); a path that finds nothing is skipped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  ActiveSelf,    // shown while the value is above 0.5
  GraphicAlpha,  // the Graphic's colour alpha
  ImageFillAmount,
  CanvasGroupAlpha,
};

struct AnimationBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  std::function<void()> callback;  // optional; players also report the name
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once)
      : name(std::move(name)), wrapMode(wrapMode), length_(length > 0.0f ? length : 0.0f) {}

  std::string name;
  WrapMode wrapMode = WrapMode::Once;

  // Seconds; grows to the last key of every curve set.
  float length() const { return length_; }
  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  void AddEvent(float time, std::string name, std::function<void()> callback = {});
  const std::vector<AnimationBinding>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Writes every curve's value at `time` (clip seconds, already wrapped) onto the tree.
  void SampleAnimation(GameObject& root, float time) const;
  // Clip time for `time` seconds of play under this clip's wrap mode.
  float WrapTime(float time) const;

 private:
  float length_ = 0.0f;
  std::vector<AnimationBinding> curves_;
  std::vector<AnimationEvent> events_;  // sorted by time
};

// Clip time for `time` seconds of play of a clip `length` long under `mode`.
float WrapClipTime(WrapMode mode, float length, float time);

// Calls `fire` for every event of `clip` passed while play time moves from
// `from` to `to` seconds (from < t <= to, across loops for looping clips, at
// most a few hundred per call). The first frame of play passes t = 0.
void ForEachPassedEvent(const AnimationClip& clip, float from, float to,
                        const std::function<void(const AnimationEvent&)>& fire);

}  // namespace engine
