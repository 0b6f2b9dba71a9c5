/*
 * Carries an icon from where it stands at Launch to the target, swells it and destroys it; Update
 * does nothing until Launch has fixed the path.
 */
#include "ball/icon_flight_along_curve.h"

#include "ball/fx.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

void IconFlightAlongCurve::Launch(int type) {
  start = transform()->position();
  offset = target - start;
  elapsed = 0.0f;
  shown = type == 3 ? ticketPicture : type == 2 ? staminaPicture : revivePicture;
  ballfx::SetSprite(gameObject(), shown);
  started_ = true;
}

void IconFlightAlongCurve::Update() {
  if (!started_) return;
  elapsed += engine::Time::deltaTime;
  // Time runs 1.15 times fast: the flight ends after about 0.87 seconds and the swelling fills the
  // rest.
  const float t = elapsed * 1.15f;
  const float a = travelCurve ? travelCurve(t) : t;
  if (a >= 0.0f && a <= 1.0f) transform()->SetPosition(start + offset * a);
  if (t > 1.0f) transform()->SetLocalScale(transform()->localScale() * 1.1f);
  if (t > 1.15f) {
    started_ = false;
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
  }
}
