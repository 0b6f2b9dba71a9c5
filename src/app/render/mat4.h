#pragma once
// 4x4 matrices for the GL renderer, column-major as GL reads them. The
// scene is left-handed (x right, y up, z forward); the view matrix mirrors
// z so GL's right-handed clip space sees the same picture.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace app {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(const engine::Vector3& t);
  static Mat4 Scale(const engine::Vector3& s);
  static Mat4 Rotation(const engine::Quaternion& q);
  static Mat4 TRS(const engine::Vector3& t, const engine::Quaternion& r, const engine::Vector3& s);
  // Vertical field of view in degrees.
  static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  // World to GL eye space for a camera at `position` turned by `rotation`.
  static Mat4 View(const engine::Vector3& position, const engine::Quaternion& rotation);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  engine::Vector3 TransformPoint(const engine::Vector3& p) const;  // with perspective divide
  engine::Vector3 TransformDirection(const engine::Vector3& d) const;
  // Inverse-transpose of the upper 3x3, for normals (stored in a Mat4).
  Mat4 NormalMatrix() const;
};

}  // namespace app
