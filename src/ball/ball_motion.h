#pragma once
// The ball's motion apart from what physics does by itself: the drag that
// grows down the tower and drops during a long fall, the Flash's slow fall,
// the bounce off a plate and the hop at the start of play (both applied after
// the physics step, so they win over the contact's own response), and the
// ball's bounciness.

#include <memory>

namespace engine {
class Rigidbody;
struct PhysicMaterial;
}  // namespace engine

namespace ball {

class BallMotion {
 public:
  // Drag at the top and the bottom of the tower.
  float startDrag = 2.2f, finalDrag = 3.0f;
  // Seconds since the last contact.
  float dropTime = 0.0f;
  // Seconds of the Flash's slow fall left; 0 when none.
  float flashTime = 0.0f;
  // Set by a contact: the ball bounces up after this step.
  bool bounceKick = false;
  // Set at the start of play: a small hop.
  bool startKick = false;
  // The ball's collider material (bounciness).
  std::shared_ptr<engine::PhysicMaterial> material;

  // Drag at layer `layer` of `layerCount`.
  float LayerDragAt(int layer, int layerCount) const;
  bool flashing() const { return flashTime > 0.0f; }

  // A contact: the fall starts again.
  void Touch() { dropTime = 0.0f; }
  // The frame's drag: the falling drag, or the Flash's until it runs out (then
  // `layerDrag`). dropTime is counted by CountFall, at the frame's start.
  void CountFall(float dt) { dropTime += dt; }
  void ApplyDrag(engine::Rigidbody* body, float dt, float layerDrag);
  // The Flash: a slow fall for 3.6 s.
  void StartFlash(engine::Rigidbody* body);
  void EndFlash(engine::Rigidbody* body, float layerDrag);
  // Not bouncy: a contact stops the ball instead of returning its speed.
  void SetBouncy(bool bouncy);
  // After the physics step: the pending kicks.
  void ApplyKicks(engine::Rigidbody* body);
};

}  // namespace ball
