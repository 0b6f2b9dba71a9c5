#pragma once
// The frame's draw list, built from the scene: one item per visible
// renderer with its world matrix, opaque items grouped by material, blended
// ones back to front. The pointers stay valid until the scene changes, so a
// renderer consumes the list in the same frame.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/light.h"
#include "engine/render/matrix4x4.h"

namespace engine {

class Camera;
struct Material;
class SharedMesh;

struct DrawItem {
  const SharedMesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 world;
  int queue = 0;
  float depth = 0.0f;  // distance in front of the camera
  uint32_t order = 0;  // position among the scene's renderers
};

struct LightData {
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  Vector3 position;
  Vector3 direction{0, 0, 1};
};

struct RenderList {
  std::vector<DrawItem> items;
  std::vector<LightData> lights;

  // Enabled MeshRenderers with a mesh and a material on active objects, and
  // enabled lights. Without a camera depth is measured from the origin along +z.
  static RenderList Build(const Camera* camera);
  // Queue order; within the opaque queues by material and mesh, within the
  // blended ones from far to near. Ties keep scene order.
  void Sort();
};

}  // namespace engine
