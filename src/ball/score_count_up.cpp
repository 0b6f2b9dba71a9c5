/*
 * Counts a number up on this object's text: CountTo restarts the run and Update advances it until
 * the target is shown.
 */
#include "ball/score_count_up.h"

#include <algorithm>
#include <cmath>

#include "ball/fx.h"
#include "engine/core/time.h"

void ScoreCountUp::CountTo(int target) {
  target_ = std::max(0, target);
  elapsed_ = 0.0f;
  // No score is -1, so Show(0) writes the text even after an earlier run.
  shown_ = -1;
  Show(0);
}

void ScoreCountUp::Update() {
  if (shown_ == target_) return;
  elapsed_ += std::isfinite(engine::Time::unscaledDeltaTime) ? std::max(0.0f, engine::Time::unscaledDeltaTime) : 0.0f;
  const float k = seconds > 0.0f ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  // Halfway through, k = 0.5 gives 0.75, so a target of 120 already shows 90.
  const float eased = 1.0f - (1.0f - k) * (1.0f - k);
  Show(k >= 1.0f ? target_ : static_cast<int>(std::floor(eased * static_cast<float>(target_))));
}

void ScoreCountUp::Show(int value) {
  if (value == shown_) return;
  shown_ = value;
  ballfx::SetText(gameObject(), caption.empty() ? std::to_string(value) : caption + " " + std::to_string(value));
}
