#pragma once
// CanvasGroup: settings for a whole interface subtree. Its alpha multiplies
// into everything drawn below it (fade a panel with its contents); with
// `interactable` off no Selectable below reacts; with `blocksRaycasts` off
// nothing below is hit by the pointer.

#include "engine/scene/component.h"

namespace engine {

class CanvasGroup final : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops inheriting the settings of groups above.
  bool ignoreParentGroups = false;
};

}  // namespace engine
