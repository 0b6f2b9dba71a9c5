#pragma once
// RightLeftBeginerDone: the first-play hint "swipe to turn the tower". Any
// touch or press hides it for good ("isFirstPlay" = 0).

#include "engine/scene/component.h"

class RightLeftBeginerDone : public engine::Cloneable<RightLeftBeginerDone> {
 public:
  void Update() override;
  void OnClick();
};
