#pragma once
// Light: a directional light (shining along its transform's +z) or a point
// light (at its position, fading out by `range`).

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light final : public Cloneable<Light> {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;

  // Enabled lights on active objects, in the order they were enabled.
  static const std::vector<Light*>& allLights();

 public:
  ~Light() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
