#pragma once
// What the ball controller needs of the tower controller: the layer list and
// the turn reset of a revive. The game scene hands BallController an adapter over TowerController;
// tests hand it a tower of their own.

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class ITowerAccess {
 public:
  virtual ~ITowerAccess() = default;
  // The layers from the top (index 0) to the finish layer.
  virtual const std::vector<engine::Ref<engine::GameObject>>& platforms() const = 0;
  // Turns the tower back to its build orientation (TowerController.Revive).
  virtual void Revive(int index) = 0;
};
