#pragma once
// ScoreCountUp: the finish screen's score, counted up from 0 to the round's
// score over `seconds` of real time (quick at first, slowing to the end),
// shown after the localised caption ("Score 120").

#include <string>

#include "engine/scene/component.h"

class ScoreCountUp final : public engine::Cloneable<ScoreCountUp> {
 public:
  float seconds = 0.9f;
  std::string caption;  // the text before the number

  void CountTo(int target);
  int shown() const { return shown_; }
  void Update() override;

 private:
  void Show(int value);
  int target_ = 0;
  int shown_ = -1;
  float elapsed_ = 0.0f;
};
