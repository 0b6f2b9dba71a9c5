/*
 * Keeps a box as centre and half-size and derives its corners on demand; growing it goes through
 * the corners and back. The constructor takes the full size, not the half-size stored in extents.
 */
#pragma once
// Axis-aligned box given by centre and half-size, as meshes and renderers report it.

#include <algorithm>

#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }

  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // The current box stays included, so start from a box that already lies on the first point, or
  // its old position stretches the result.
  void Encapsulate(const Vector3& p) {
    const Vector3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
