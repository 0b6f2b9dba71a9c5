#pragma once
// BallShatter: the ball breaking at a death. Shards of the ball's colour fly
// out from where it died, tumble, fall and shrink away over `lifetime`
// seconds; then the object removes itself. The directions are fixed (spread
// evenly over a sphere), so a death draws nothing from the game's random
// source and plays the same every time.

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BallShatter final : public engine::Cloneable<BallShatter> {
 public:
  static constexpr int kShards = 14;
  float lifetime = 0.7f;
  float speed = 11.0f;
  float gravity = -30.0f;

  // A shattering ball at `at`, its shards in `color`, under `parent`.
  static engine::GameObject* Spawn(const engine::Vector3& at, const engine::Color& color, engine::Transform* parent);

  float elapsed() const { return elapsed_; }
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};
