#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) as GL takes it.
// Points are columns: world = M * local.

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  // Scale, then rotate, then translate.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // Right-handed view space looking down -z, depth mapped to [-1, 1].
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // Inverse of a rotation and translation (no scale): a camera's view matrix.
  static Matrix4x4 InverseRigid(const Vector3& position, const Quaternion& rotation);

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  Vector3 translation() const { return {m[12], m[13], m[14]}; }
  bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
