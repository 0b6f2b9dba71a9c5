#pragma once
// AnimatorController: the state machine an Animator runs, shared by every
// animator that uses it (a skin's model, a decoration). One layer, "Base
// Layer": named states, each playing a clip at a speed; a state may name the
// state that follows when its clip ends (an "appear" that settles into
// "stand"). Built in code; swapping an animator's controller is how a new
// skin brings its own animations.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that only waits
  float speed = 1.0f;
  // Entered when a clip that does not loop has played to its end.
  std::string next;
};

class AnimatorController {
 public:
  static constexpr std::string_view kBaseLayer = "Base Layer";

  explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

  std::string name;

  // Adds or replaces the state; the first state added is the default.
  AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  // By short name ("stand") or full path ("Base Layer.stand"); nullptr when unknown.
  const AnimatorState* FindState(std::string_view stateName) const;
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::string& defaultState() const { return default_; }
  void SetDefaultState(std::string stateName) { default_ = std::move(stateName); }

 private:
  std::vector<AnimatorState> states_;
  std::string default_;
};

}  // namespace engine
