/*
 * Builds and combines the transforms for drawing: placement, projection, camera view and normals.
 * Each builder starts from the identity that Mat4 defaults to and overwrites only the cells it
 * needs. Points are column vectors, so translation sits in column 3 and, in a product, the
 * right-hand matrix acts first.
 */
#include "app/render/mat4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace app {

Mat4 Mat4::Translation(const engine::Vector3& t) {
  Mat4 r;
  r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(const engine::Vector3& s) {
  Mat4 r;
  r.at(0, 0) = s.x, r.at(1, 1) = s.y, r.at(2, 2) = s.z;
  return r;
}

// Expects a unit quaternion, as nothing here normalises it. A 90 degree turn about y (y = w =
// 0.7071) gives at(0, 2) = 1, taking forward (0, 0, 1) to right (1, 0, 0).
Mat4 Mat4::Rotation(const engine::Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Mat4 r;
  r.at(0, 0) = 1 - 2 * (y * y + z * z);
  r.at(0, 1) = 2 * (x * y - z * w);
  r.at(0, 2) = 2 * (x * z + y * w);
  r.at(1, 0) = 2 * (x * y + z * w);
  r.at(1, 1) = 1 - 2 * (x * x + z * z);
  r.at(1, 2) = 2 * (y * z - x * w);
  r.at(2, 0) = 2 * (x * z - y * w);
  r.at(2, 1) = 2 * (y * z + x * w);
  r.at(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

Mat4 Mat4::TRS(const engine::Vector3& t, const engine::Quaternion& r, const engine::Vector3& s) {
  return Translation(t) * Rotation(r) * Scale(s);
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fovYDegrees * engine::Mathf::Deg2Rad * 0.5f);
  Mat4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // Maps eye depth -zNear to -1 and -zFar to 1 after the divide. With near 1 and far 3 the two
  // cells are -2 and -3, so z = -3 gives 3 over w = 3.
  r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
  r.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
  r.at(3, 2) = -1;
  // Clears the identity's 1, so that w is exactly -z.
  r.at(3, 3) = 0;
  return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (zFar - zNear);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

// For an unrotated camera at z = -5, the world origin moves to z = 5 and is then mirrored to -5,
// in front of a GL eye.
Mat4 Mat4::View(const engine::Vector3& position, const engine::Quaternion& rotation) {
  // Into camera space (x right, y up, z forward), then flip z to look down -z.
  const Mat4 toCamera = Rotation(rotation.inverse()) * Translation(-position);
  return Scale({1, 1, -1}) * toCamera;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  }
  return r;
}

engine::Vector3 Mat4::TransformPoint(const engine::Vector3& p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // When w is almost zero the point comes back undivided instead of overflowing.
  const float inv = std::fabs(w) > 1e-12f ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

engine::Vector3 Mat4::TransformDirection(const engine::Vector3& d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 Mat4::NormalMatrix() const {
  const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Mat4 r;
  // A flattened transform has no inverse, so normals pass through unchanged by the identity.
  if (std::fabs(det) < 1e-20f) return r;
  const float inv = 1.0f / det;
  // Inverse transpose: the cofactor matrix over the determinant.
  r.at(0, 0) = (e * i - f * h) * inv;
  r.at(0, 1) = -(d * i - f * g) * inv;
  r.at(0, 2) = (d * h - e * g) * inv;
  r.at(1, 0) = -(b * i - c * h) * inv;
  r.at(1, 1) = (a * i - c * g) * inv;
  r.at(1, 2) = -(a * h - b * g) * inv;
  r.at(2, 0) = (b * f - c * e) * inv;
  r.at(2, 1) = -(a * f - c * d) * inv;
  r.at(2, 2) = (a * e - b * d) * inv;
  return r;
}

}  // namespace app
