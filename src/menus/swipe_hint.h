#pragma once
// SwipeHint: the first-play hint "swipe to turn the tower". Any
// touch or press hides it for good ("isFirstPlay" = 0).

#include "engine/scene/component.h"

namespace ringfall::menus {

class SwipeHint : public engine::Cloneable<SwipeHint> {
 public:
  void Update() override;
  void OnClick();
};

}  // namespace ringfall::menus
