#pragma once
// ScorePopupMotion: a score popup beside the ball that drifts upwards and
// fades out over its life. Newer popups push the live ones up a line
// (ScorePopups), so two never sit on each other.

#include "engine/scene/component.h"

class ScorePopupMotion final : public engine::Cloneable<ScorePopupMotion> {
 public:
  static constexpr float kLineHeight = 72.0f;  // reference pixels between stacked popups
  float lifetime = 0.8f;
  float riseSpeed = 90.0f;  // reference pixels a second

  // Moves the popup up by `lines` lines at once (a newer one took its place).
  void PushUp(int lines);
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};
