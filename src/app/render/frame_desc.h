#pragma once
// One frame as the GL renderer draws it: camera, light, background, the
// 3D draw items, particles and the interface batch on top. The scene's
// render list is turned into this by the caller.

#include <vector>

#include "app/render/batch_2d.h"
#include "app/render/mat4.h"
#include "app/render/mesh_data.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace app {

struct Material3D {
  engine::Color color = engine::Color::white();
  engine::Color tint = engine::Color::white();  // multiplied with `color`
  TextureId texture = kWhiteTexture;
  bool transparent = false;  // blended, drawn after the opaque items from back to front
  bool unlit = false;        // colour as is (effects, sky objects)
  float shininess = 24.0f;
  float specular = 0.35f;
};

struct DrawItem3D {
  const MeshData* mesh = nullptr;  // must outlive the Render call
  Material3D material;
  Mat4 model;
};

struct Particle3D {
  engine::Vector3 position;
  float size = 1.0f;  // world units, edge of the quad
  engine::Color color = engine::Color::white();
  float rotationDegrees = 0.0f;
};

struct CameraDesc {
  engine::Vector3 position{0, 0, -50};
  engine::Quaternion rotation = engine::Quaternion::identity();
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Normalised viewport (x, y from the lower left, width, height).
  float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
};

struct LightDesc {
  engine::Vector3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  engine::Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  engine::Color ambient{0.45f, 0.45f, 0.5f, 1};
};

struct BackgroundDesc {
  engine::Color top{0.35f, 0.55f, 0.85f, 1};
  engine::Color bottom{0.85f, 0.9f, 1.0f, 1};
  float fogStart = 60.0f;  // eye distance where items start to fade into the background
  float fogEnd = 260.0f;
};

struct FrameDesc {
  CameraDesc camera;
  LightDesc light;
  BackgroundDesc background;
  std::vector<DrawItem3D> items;
  std::vector<Particle3D> particles;
  const Batch2D* ui = nullptr;
};

}  // namespace app
