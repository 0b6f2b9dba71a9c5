/*
 * Does the rectangle clipping, matrix inversion and bounding boxes that the interface layout rests
 * on.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>

namespace engine {

UiRect UiRect::Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  // Boxes that only touch count as apart. Without this, spans 0..10 and 20..30 would give a width
  // of -10.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
  return MinMax(x0, y0, x1, y1);
}

bool UiMatrix::Invert(UiMatrix& out) const {
  const float det = determinant();
  // On failure `out` is left untouched.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // Uses the inverse axes just written, so it must follow them; `out` must be a different matrix
  // from this one.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

UiRect TransformBounds(const UiMatrix& m, const UiRect& r) {
  // Under rotation any corner can be the extreme one, so all four are mapped.
  const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                        m.Apply({r.xMax(), r.yMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return UiRect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
