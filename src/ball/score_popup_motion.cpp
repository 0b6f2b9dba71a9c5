/*
 * Moves a popup by its anchored position and fades its text by age; it never removes the popup
 * itself.
 */
#include "ball/score_popup_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void ScorePopupMotion::PushUp(int lines) {
  engine::RectTransform* rt = engine::RectTransform::Of(*gameObject());
  engine::Vector2 p = rt->anchoredPosition();
  // Update reads this position back, so the jump adds to the steady rise.
  p.y += kLineHeight * static_cast<float>(lines);
  rt->SetAnchoredPosition(p);
}

void ScorePopupMotion::Update() {
  const float dt = std::isfinite(engine::Time::deltaTime) ? std::max(0.0f, engine::Time::deltaTime) : 0.0f;
  elapsed_ += dt;
  engine::RectTransform* rt = engine::RectTransform::Of(*gameObject());
  engine::Vector2 p = rt->anchoredPosition();
  p.y += riseSpeed * dt;
  rt->SetAnchoredPosition(p);
  // Whole for the first two thirds of its life, then fading away.
  const float k = lifetime > 0.0f ? std::clamp((elapsed_ / lifetime - 0.66f) / 0.34f, 0.0f, 1.0f) : 0.0f;
  // With a lifetime of 0.8 the fade starts at about 0.53 seconds and is half done at 0.66.
  if (auto* text = gameObject()->GetComponent<engine::Text>()) text->color.a = 1.0f - k;
}
