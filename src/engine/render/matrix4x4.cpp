/*
 * Builds transform, projection and inverse matrices and applies them to points and directions.
 * InverseRigid reuses TRS.
 */
#include "engine/render/matrix4x4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& rotation, const Vector3& s) {
  // The products below assume unit length; any other length would distort the rotation.
  const Quaternion q = rotation.normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r(1, 0) = 2 * (xy + wz) * s.x;
  r(2, 0) = 2 * (xz - wy) * s.x;
  r(0, 1) = 2 * (xy - wz) * s.y;
  r(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r(2, 1) = 2 * (yz + wx) * s.y;
  r(0, 2) = 2 * (xz + wy) * s.z;
  r(1, 2) = 2 * (yz - wx) * s.z;
  r(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r(0, 3) = p.x;
  r(1, 3) = p.y;
  r(2, 3) = p.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
  Matrix4x4 r;
  // The default is the identity, whose 1 at (3, 3) would spoil w = -z.
  r.m.fill(0.0f);
  r(0, 0) = t / aspect;
  r(1, 1) = t;
  // With n = 1 and f = 3 these terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
  // 3 = 1.
  r(2, 2) = (f + n) / (n - f);
  r(2, 3) = 2.0f * f * n / (n - f);
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::InverseRigid(const Vector3& position, const Quaternion& rotation) {
  const Quaternion inv = rotation.normalized().inverse();
  // Undoing the move comes before undoing the turn, so the offset itself must be turned: inv * (p
  // - position) = inv * p - inv * position.
  return TRS(-(inv * position), inv, Vector3::one());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float v = 0.0f;
      for (int k = 0; k < 4; ++k) v += (*this)(row, k) * o(k, c);
      r(row, c) = v;
    }
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector3 v = MultiplyPoint3x4(p);
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // Where w is almost 0 the undivided point is returned, avoiding infinities.
  return std::fabs(w) > 1e-12f ? v / w : v;
}

// Leaves out m[12] to m[14], so translation does not affect directions; scale still does.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace engine
