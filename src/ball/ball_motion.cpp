/*
 * Sets the ball's drag and overrides its velocity for bounces and hops. The flash timer decides
 * whether ApplyDrag follows the fall or leaves the flash's drag in place, and ApplyKicks uses up
 * the pending kick flags.
 */
#include "ball/ball_motion.h"

#include "ball/ball_tuning.h"
#include "ball/drag_curve.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigidbody.h"

namespace ball {
namespace {

constexpr float kFlashSeconds = 3.6f;
constexpr float kFlashDrag = 6.2f;
constexpr float kStartHopSpeed = 10.0f;

}  // namespace

float BallMotion::LayerDragAt(int layer, int layerCount) const {
  return LayerDrag(startDrag, finalDrag, LayerProgress(layer, layerCount));
}

void BallMotion::ApplyDrag(engine::Rigidbody* body, float dt, float layerDrag) {
  if (!body) return;
  if (flashTime <= 0.0f) {
    body->SetDrag(FallingDrag(layerDrag, dropTime));
    return;
  }
  // StartFlash's drag stays on the body until the timer runs out. That frame sets the plain layer
  // drag; the fall term returns with the next call.
  flashTime -= dt;
  if (flashTime <= 0.0f) {
    flashTime = 0.0f;
    body->SetDrag(layerDrag);
  }
}

void BallMotion::StartFlash(engine::Rigidbody* body) {
  flashTime = kFlashSeconds;
  if (body) body->SetDrag(kFlashDrag);
}

void BallMotion::EndFlash(engine::Rigidbody* body, float layerDrag) {
  flashTime = 0.0f;
  if (body) body->SetDrag(layerDrag);
}

void BallMotion::SetBouncy(bool bouncy) {
  if (material) material->bounciness = bouncy ? 0.9f : 0.0f;
}

void BallMotion::ApplyKicks(engine::Rigidbody* body) {
  if (bounceKick) {
    if (body) body->SetVelocity({0.0f, kBounceSpeed, 0.0f});
    bounceKick = false;
  }
  // Runs last, so with both kicks pending the hop's 10 replaces the bounce's 60.
  if (startKick) {
    if (body) body->SetVelocity({0.0f, kStartHopSpeed, 0.0f});
    startKick = false;
  }
}

}  // namespace ball
