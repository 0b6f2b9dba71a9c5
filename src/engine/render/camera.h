#pragma once
// Camera: where the scene is seen from. It looks along its transform's +z
// with +y up; the view matrix maps that to GL's -z. Plain public settings.

#include <vector>

#include "engine/math/color.h"
#include "engine/render/matrix4x4.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraClear { SolidColor, Gradient, Nothing };

// Part of the window, in fractions of its size, from the bottom left.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
  bool operator==(const ViewportRect&) const = default;
};

class Camera final : public Cloneable<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ViewportRect rect;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Gradient background, top of the viewport to its bottom.
  Color gradientTop = Color::white();
  Color gradientBottom = Color::black();
  int depth = 0;  // cameras draw from low to high depth

  // Of its transform; the origin and no turn when it has none.
  Vector3 position() const;
  Quaternion rotation() const;
  Matrix4x4 viewMatrix() const;
  Matrix4x4 projectionMatrix(float aspect) const;
  // x and y in [0, 1] across the viewport (0, 0 bottom left), z the distance
  // in front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(const Vector3& world, float aspect) const;

  // The enabled camera tagged "MainCamera", else the first enabled one; nullptr when none.
  static Camera* main();

 public:
  ~Camera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
