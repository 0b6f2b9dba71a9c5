#pragma once
// Contact begin events from physics to components. The physics step calls
// these after each substep; every awoken component of an active object gets
// the event (disabled ones too, so they can enable themselves).

namespace engine {

struct Collision;
class Collider;
class GameObject;

void SendCollisionEnter(GameObject& target, const Collision& collision);
void SendTriggerEnter(GameObject& target, Collider& other);

}  // namespace engine
