#pragma once
// One frame as the GL renderer draws it: camera, lights, background, the
// 3D draw items, particles and the interface batch on top. The engine's
// render list is turned into this (render_list_adapter.h); tests and tools
// may fill it directly.

#include <vector>

#include "app/render/batch_2d.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/matrix4x4.h"

namespace engine {
class SharedMesh;
}

namespace ringfall::app {

struct Material3D {
  engine::Color color = engine::Color::white();  // colour times tint, as drawn
  TextureId texture = kWhiteTexture;
  bool transparent = false;  // blended, drawn after the opaque items from back to front
  bool unlit = false;        // colour as is (effects)
  float shininess = 24.0f;
  float specular = 0.35f;
};

struct DrawItem3D {
  const engine::SharedMesh* mesh = nullptr;  // must outlive the frame
  Material3D material;
  engine::Matrix4x4 model;
};

struct Particle3D {
  engine::Vector3 position;
  float size = 1.0f;  // world units, edge of the quad
  engine::Color color = engine::Color::white();
  float rotationDegrees = 0.0f;
  TextureId texture = kWhiteTexture;  // white: a soft round dot
};

struct CameraDesc {
  engine::Vector3 position{0, 0, -10};
  engine::Quaternion rotation = engine::Quaternion::identity();
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Normalised viewport (x, y from the lower left, width, height).
  float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
};

inline constexpr int kMaxLights = 4;

struct LightDesc {
  bool directional = true;
  engine::Vector3 direction{0.25f, -1.0f, 0.35f};  // the way a directional light shines
  engine::Vector3 position;                        // of a point light
  float range = 10.0f;
  engine::Color color = engine::Color::white();
  float intensity = 1.0f;
};

enum class BackgroundClear { Gradient, Nothing };

struct BackgroundDesc {
  BackgroundClear clear = BackgroundClear::Gradient;
  engine::Color top{0.35f, 0.55f, 0.85f, 1};
  engine::Color bottom{0.85f, 0.9f, 1.0f, 1};
  float fogStart = 60.0f;  // eye distance where items start to fade into the background
  float fogEnd = 260.0f;
};

struct FrameDesc {
  CameraDesc camera;
  std::vector<LightDesc> lights{LightDesc{}};  // the first kMaxLights are used
  engine::Color ambient{0.36f, 0.36f, 0.4f, 1};
  BackgroundDesc background;
  std::vector<DrawItem3D> items;
  std::vector<Particle3D> particles;
  const Batch2D* ui = nullptr;       // the interface, over the scene
  const Batch2D* overlay = nullptr;  // drawn last, over the interface
};

// What the engine's render list does not carry (yet): particles, an overlay
// over the interface, ambient light and fog. Filled during the frame, used by
// the next Render, cleared by the caller.
struct FrameExtras {
  std::vector<Particle3D> particles;
  Batch2D overlay;
  engine::Color ambient{0.36f, 0.36f, 0.4f, 1};
  float fogStart = 60.0f;
  float fogEnd = 260.0f;
  void Clear() {
    particles.clear();
    overlay.Clear();
  }
};

}  // namespace ringfall::app
