#pragma once
// Power-ups and pickups in play: coins, diamonds and crowns, Boost (five
// layers smashed in a row), Flash (a slow fall through one layer), the
// pumpkin draw, the flying icons and the bat form of the bat skin. A part of
// the ball controller, which it drives back (sounds, effects, smashes).

#include <string>
#include <vector>

#include "engine/scene/object_id.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "engine/task/task_handle.h"

namespace engine {
class Collider;
}  // namespace engine

namespace ringfall::round {

class BallController;

class PowerUps {
 public:
  explicit PowerUps(BallController& ball) : ball_(ball) {}
  PowerUps(const PowerUps&) = delete;
  PowerUps& operator=(const PowerUps&) = delete;

  // Boost is smashing layers.
  bool inBoost = false;
  // The bat skin has turned into its bat.
  bool inBatForm = false;

  // A pickup's trigger met; during a contact or a smash it waits until
  // ReleasePickups, and one met twice there is taken once.
  void HandlePickup(engine::Collider& pickup);
  void HoldPickups();
  void ReleasePickups();

  void Boost();
  void Flash();
  void FlashDone();
  void OpenPumpkin();
  // An icon flying to its counter ("spirit", "revivemoney", "ticket").
  void FlyIcon(const std::string& kind);
  void EnterBatForm();
  void LeaveBatForm();

 private:
  engine::Task BoostRoutine();

  BallController& ball_;
  std::vector<engine::Ref<engine::Collider>> pendingPickups_;  // met during a contact or a smash
  std::vector<engine::ObjectId> takenPickups_;
  int holdDepth_ = 0;
  engine::TaskHandle boostTask_;
};

}  // namespace ringfall::round
