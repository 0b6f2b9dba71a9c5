/*
 * Keeps a list of named states and looks them up by short name or full path.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
  // A replaced state keeps its place in the list and its next state.
  for (AnimatorState& s : states_) {
    if (s.name == stateName) {
      s.clip = std::move(clip);
      s.speed = speed;
      return s;
    }
  }
  if (default_.empty()) default_ = stateName;
  states_.push_back({std::move(stateName), std::move(clip), speed, {}});
  // The reference holds only until another state is added, as the vector may then move its
  // elements.
  return states_.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  std::string_view shortName = stateName;
  if (stateName.size() > kBaseLayer.size() && stateName.starts_with(kBaseLayer) &&
      stateName[kBaseLayer.size()] == '.') {
    shortName = stateName.substr(kBaseLayer.size() + 1);
  }
  for (const AnimatorState& s : states_) {
    if (s.name == shortName) return &s;
  }
  return nullptr;
}

}  // namespace engine
