#pragma once
// Animator: runs an AnimatorController's states on its object tree. Play
// switches to a state by name at once (its first sample is written then);
// each Update advances the current state on the scaled clock (or unscaled)
// by speed x the state's speed, samples its clip, fires the events passed
// and, when a clip that does not loop has ended, enters the state's `next`.
// normalizedTime is time / clip length: past 1 for a finished clip that
// stays, the loop count plus the fraction for a looping one.
//
// Only layer 0 exists; asking for another layer gives an empty state info
// and a warning. While disabled the animator stands still.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct AnimatorStateInfo {
  bool valid = false;
  std::string name;  // the short name
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  // True for the short name or the full path ("Base Layer.dash").
  bool IsName(std::string_view stateName) const;
};

class Animator : public Cloneable<Animator> {
 public:
  float speed = 1.0f;
  bool unscaledTime = false;
  // Event names as clips reach them.
  UiEvent<const std::string&> onEvent;

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Swaps the state machine; the animator enters the new default state.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  // Unknown names are logged and ignored. `normalizedTime` (when given) is
  // where the state starts; otherwise at 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool HasState(int layer, std::string_view stateName) const;
  int layerCount() const { return 1; }

  void Awake() override;
  void Update() override;

 private:
  void Enter(const AnimatorState* state, float normalizedTime);
  void Sample();
  float Length() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string current_;  // the state's name; looked up again so a swapped controller is safe
  float time_ = 0.0f;
  bool entered_ = false;
  uint32_t enterCount_ = 0;  // tells whether an event callback switched state
};

}  // namespace engine
