#pragma once
// The round start from the home screen and the hell-stage list: checks the
// privacy agreement, takes one start at a time, sets the hell stage, plays
// the camera's tap animation (a short dip of the camera) and, when it ends,
// calls MenuRouter.StartRound().

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::menus {

class RoundStartAnimation : public engine::Cloneable<RoundStartAnimation> {
 public:
  engine::Ref<engine::GameObject> anim;  // the camera the animation moves
  float duration = 0.6f;                 // "MainCameraTap"
  bool isPlay = false;

  void StartAnimation(int GameMode);
  void Update() override;
  // The tap animation's normalized time (0 before it starts, 1 at its end).
  float normalizedTime() const;

 private:
  bool playing_ = false;
  bool played_ = false;
  float t_ = 0.0f;
  float cameraY_ = 0.0f;
};

}  // namespace ringfall::menus
