#pragma once
// Popups that remove themselves when their clip has played: the object
// leaves its parent's score and pumpkin popup lists and is destroyed. The
// clip `strName` is read from the object's Animation; without one it is a
// clip of `clipLength` seconds.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class HideOnAnimationEnd : public engine::Cloneable<HideOnAnimationEnd> {
 public:
  std::string strName = "popup";  // clip name
  float clipLength = 1.0f;        // seconds; 0 or less: the clip never starts
  bool isPlay = false;

  float normalizedTime() const;
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};

// Plays one clip of an animation player when its scene starts, stopping the others.
class PlayAnimationOnstart : public engine::Cloneable<PlayAnimationOnstart> {
 public:
  engine::Ref<engine::GameObject> m_anim;  // the animation player
  std::string m_name;                      // the clip
  void Start() override;
};

// A button that shows its own object.
class ActiveSelf : public engine::Cloneable<ActiveSelf> {
 public:
  void OnClick();
};

// Effect objects that remove themselves once their particles have played
// (the longest particle duration of the object and its active children), or
// after `duration` when they have none.
class AutoDestroy : public engine::Cloneable<AutoDestroy> {
 public:
  float duration = 0.0f;
  void OnEnable() override;
};
