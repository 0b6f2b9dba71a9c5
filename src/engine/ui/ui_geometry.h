#pragma once
// 2D rectangles and affine maps of the interface layout. Layout space is y up
// (as the scene); the draw list turns it into screen pixels, y down.

#include <cmath>

#include "engine/math/vector3.h"

namespace engine {

struct UiRect {
  float x = 0.0f, y = 0.0f;  // minimum corner
  float width = 0.0f, height = 0.0f;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool operator==(const UiRect&) const = default;
  // The overlap (zero sized when they do not meet).
  static UiRect Intersect(const UiRect& a, const UiRect& b);
  static constexpr UiRect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

// p' = (a x + c y + tx, b x + d y + ty): columns (a, b) and (c, d) are the
// images of the x and y axes.
struct UiMatrix {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr UiMatrix operator*(const UiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float determinant() const { return a * d - b * c; }
  // False when the map is degenerate (a zero scale): nothing maps back.
  bool Invert(UiMatrix& out) const;

  static constexpr UiMatrix Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr UiMatrix Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

// The axis-aligned box around `r` mapped by `m`.
UiRect TransformBounds(const UiMatrix& m, const UiRect& r);

}  // namespace engine
