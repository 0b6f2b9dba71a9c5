/*
 * Collects 2D quads for drawing as four vertices and six indices each, with consecutive quads of
 * the same texture and clip merged into one range. Rectangles, images and glyphs all end in
 * AddQuad, which alone writes vertices, indices and ranges; the shape number and p0 to p2 travel
 * in each vertex, so different shapes can share a range. Rewind relies on the fixed four and six
 * per quad to cut the batch back to an earlier count.
 */
#include "app/render/batch_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace ringfall::app {
namespace {

// Rounds to nearest after clamping, so 0.5 becomes 128 and values above 1 stay at 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }

// Radians counter-clockwise from the right, with y upwards, matching the local coordinates AddQuad
// writes.
float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return engine::Mathf::PI * 0.5f;
    case FillOrigin::Left:
      return engine::Mathf::PI;
    case FillOrigin::Bottom:
      return engine::Mathf::PI * 1.5f;
  }
  return 0.0f;
}

}  // namespace

void Batch2D::Clear() {
  vertices_.clear();
  indices_.clear();
  ranges_.clear();
  clips_.clear();
  // Clip indices point into the list just emptied, so the current one goes back to -1 too.
  clip_ = -1;
}

// Only stores the rectangle and returns its index; clip_ does not change, and equal rectangles get
// separate entries.
int Batch2D::AddClip(const Rect2D& r) {
  clips_.push_back(r);
  return static_cast<int>(clips_.size()) - 1;
}

void Batch2D::Rewind(size_t quads) {
  if (quads >= quadCount()) return;
  vertices_.resize(quads * 4);
  indices_.resize(quads * 6);
  const auto end = static_cast<uint32_t>(indices_.size());
  while (!ranges_.empty() && ranges_.back().firstIndex >= end) ranges_.pop_back();
  // Ranges lie end to end, so after the pops only the last can reach past the cut. With ranges of
  // 3 and 2 quads, Rewind(4) ends at index 24 and leaves the second, starting at 18, with 6.
  if (!ranges_.empty()) ranges_.back().indexCount = end - ranges_.back().firstIndex;
}

void Batch2D::AddQuad(const Rect2D& r, TextureId texture, const UvRect& uv, const engine::Color& color, QuadShape shape,
                      float p0, float p1, float p2, bool unitLocal, const QuadTurn& turn, const Rect2D* turnBox) {
  // The negated comparisons also reject NaN sizes. A skipped quad leaves quadCount unchanged, so
  // callers cannot assume one quad per call.
  if (!(r.w > 0.0f) || !(r.h > 0.0f) || color.a <= 0.0f) return;
  const auto base = static_cast<uint32_t>(vertices_.size());
  const uint8_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b), ca = ToByte(color.a);
  const float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // Local coordinates run from -1 to 1 for unitLocal, otherwise over the half size in the
  // rectangle's own units, which a corner radius needs.
  const float lx = unitLocal ? 1.0f : hw, ly = unitLocal ? 1.0f : hh;
  const auto s = static_cast<float>(shape);
  // Corners top left, top right, bottom right, bottom left; local y grows
  // upwards so radial angles read as on a clock face.
  float px[4] = {r.x, r.x + r.w, r.x + r.w, r.x};
  float py[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
  const float lxs[4] = {-lx, lx, lx, -lx};
  const float lys[4] = {ly, ly, -ly, -ly};
  // Only positions are turned. Texture and local coordinates stay with their corners, so the
  // picture and the shape turn along with the quad.
  if (turn.flipX || turn.rotation != 0.0f) {
    // About the pivot (or the centre of the whole box, for a filled part of it).
    const Rect2D& box = turnBox != nullptr ? *turnBox : r;
    const float cx = turn.hasPivot ? turn.pivotX : box.x + box.w * 0.5f;
    const float cy = turn.hasPivot ? turn.pivotY : box.y + box.h * 0.5f;
    const float a = turn.rotation * engine::Mathf::Deg2Rad;
    // At 90 degrees a corner 10 to the right of the centre ends 10 above it. The flip comes first,
    // so it mirrors the unrotated quad.
    const float ca2 = std::cos(a), sa = std::sin(a);
    for (int i = 0; i < 4; ++i) {
      float dx = px[i] - cx;
      const float dy = py[i] - cy;
      if (turn.flipX) dx = -dx;
      // Counter-clockwise on a y-down screen.
      px[i] = cx + dx * ca2 + dy * sa;
      py[i] = cy - dx * sa + dy * ca2;
    }
  }
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({px[i], py[i], us[i], vs[i], cr, cg, cb, ca, lxs[i], lys[i], p0, p1, p2, s});
  }
  // Only the last range is compared, which preserves drawing order: textures A, B, A make three
  // ranges.
  if (ranges_.empty() || ranges_.back().texture != texture || ranges_.back().clip != clip_) {
    ranges_.push_back({texture, clip_, static_cast<uint32_t>(indices_.size()), 0});
  }
  // Two triangles that share the diagonal from top left to bottom right.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  ranges_.back().indexCount += 6;
}

void Batch2D::AddRect(const Rect2D& r, const engine::Color& color, const QuadTurn& turn) {
  AddQuad(r, kWhiteTexture, UvRect{}, color, QuadShape::Plain, 0, 0, 0, false, turn);
}

void Batch2D::AddRoundedRect(const Rect2D& r, float radius, const engine::Color& color) {
  // Half the shorter side is the largest radius that fits: 20 for a 100 by 40 rectangle.
  const float limit = std::min(r.w, r.h) * 0.5f;
  radius = engine::Mathf::Clamp(radius, 0.0f, limit);
  AddQuad(r, kWhiteTexture, UvRect{}, color, QuadShape::Rounded, r.w * 0.5f, r.h * 0.5f, radius, false, QuadTurn{});
}

void Batch2D::AddImage(const Rect2D& r, TextureId texture, const UvRect& uv, const engine::Color& color,
                       const ImageFill& fill, const QuadTurn& turn) {
  // A NaN or infinite amount counts as 0, which draws nothing for the filled methods; None ignores
  // the amount.
  const float amount = std::isfinite(fill.amount) ? engine::Mathf::Clamp01(fill.amount) : 0.0f;
  switch (fill.method) {
    case FillMethod::None:
      AddQuad(r, texture, uv, color, QuadShape::Plain, 0, 0, 0, false, turn);
      return;
    case FillMethod::Horizontal: {
      // The quad and its texture coordinates shrink together.
      Rect2D q = r;
      UvRect t = uv;
      q.w = r.w * amount;
      if (fill.origin == FillOrigin::Right) {
        q.x = r.x + r.w - q.w;
        // At amount 0.25 with u from 0 to 1, the right quarter of the rectangle shows u from 0.75
        // to 1, so the image is cut off, not squeezed.
        t.u0 = uv.u1 - (uv.u1 - uv.u0) * amount;
      } else {
        t.u1 = uv.u0 + (uv.u1 - uv.u0) * amount;
      }
      // Passing the whole rectangle keeps the default turning centre still while the filled part
      // grows.
      AddQuad(q, texture, t, color, QuadShape::Plain, 0, 0, 0, false, turn, &r);
      return;
    }
    case FillMethod::Vertical: {
      Rect2D q = r;
      UvRect t = uv;
      q.h = r.h * amount;
      if (fill.origin == FillOrigin::Top) {
        t.v1 = uv.v0 + (uv.v1 - uv.v0) * amount;
      } else {
        // Any origin other than Top fills from the bottom: height 100 at amount 0.3 starts 70
        // down, with v0 at 0.7 of the span.
        q.y = r.y + r.h - q.h;
        t.v0 = uv.v1 - (uv.v1 - uv.v0) * amount;
      }
      AddQuad(q, texture, t, color, QuadShape::Plain, 0, 0, 0, false, turn, &r);
      return;
    }
    case FillMethod::Radial360:
      // A full circle needs no angle test and goes out as a plain quad; zero adds none.
      if (amount >= 1.0f) {
        AddQuad(r, texture, uv, color, QuadShape::Plain, 0, 0, 0, false, turn);
      } else if (amount > 0.0f) {
        // p0 to p2 carry the amount, start angle and direction, -1 being clockwise. Unit local
        // coordinates make the sweep independent of size, so on an oblong its angles stretch with
        // the sides.
        AddQuad(r, texture, uv, color, QuadShape::Radial, amount, StartAngle(fill.origin),
                fill.clockwise ? -1.0f : 1.0f, true, turn);
      }
      return;
  }
}

void Batch2D::AddGlyph(const Rect2D& r, TextureId atlas, const UvRect& uv, const engine::Color& color,
                       const QuadTurn& turn) {
  AddQuad(r, atlas, uv, color, QuadShape::Plain, 0, 0, 0, false, turn);
}

}  // namespace ringfall::app
