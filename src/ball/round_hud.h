#pragma once
// RoundHud: the frame duties of the menu controller for the round screens
// that mc shows, for scenes without the menu controller: the progress bar
// fill, and the restart button shown once restartBTNTime has run out.

#include "engine/scene/component.h"

class RoundHud : public engine::Cloneable<RoundHud> {
 public:
  void Update() override;
};
