#pragma once
// RoundHud: the frame duties of the menu controller for the round screens
// that BallController shows, for scenes without the menu controller: the progress bar
// fill, the restart button shown once restartBTNTime has run out, and the
// home screen's start button shown while no round runs.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::round {

class RoundHud : public engine::Cloneable<RoundHud> {
 public:
  engine::Ref<engine::GameObject> startButton;
  void Update() override;
};

}  // namespace ringfall::round
