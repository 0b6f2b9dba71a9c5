/*
 * Builds closed solids and a flat quad as indexed triangle lists with normals and texture
 * coordinates. Each builder rejects bad arguments with an empty mesh, adds vertices through
 * AddVertex, joins the returned indices with AddTriangle, and computes the bounds last, once the
 * positions are complete. Faces that meet at a hard edge get their own copies of the shared
 * corners, because a vertex holds a single normal. Round shapes also repeat their first column at
 * the end, so the texture coordinate can reach 1 there instead of jumping back to 0.
 */
#include "engine/geometry/mesh_builder.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Direction at an angle (degrees) about y, in the engine's turning sense.
Vector3 Dir(float degrees) {
  // The minus on z gives the turning sense: 0 degrees is +x and 90 degrees is -z. The result has
  // unit length, so callers also use it as a normal.
  const float r = degrees * Mathf::Deg2Rad;
  return {std::cos(r), 0.0f, -std::sin(r)};
}

// Pushes to all three lists together, which keeps normals and uvs at one per vertex, and returns
// the index of the new vertex.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

// Assembles top and bottom, the curved walls and the end faces in turn. The default spec gives 8
// arc steps, hence 80 vertices and 68 triangles.
Mesh MeshBuilder::AnnularSector(const SectorSpec& s) {
  // Must precede the range checks: NaN makes every comparison false and would pass them.
  RF_FAIL_COND_V_MSG(!Finite(s.innerRadius) || !Finite(s.outerRadius) || !Finite(s.thickness) ||
                         !Finite(s.startAngle) || !Finite(s.span) || !Finite(s.segmentsPerDegree),
                     Mesh{}, "ring sector: non-finite parameter");
  RF_FAIL_COND_V_MSG(s.innerRadius < 0.0f || s.outerRadius <= s.innerRadius, Mesh{},
                     "ring sector: radii must satisfy 0 <= inner < outer");
  RF_FAIL_COND_V_MSG(s.thickness <= 0.0f, Mesh{}, "ring sector: thickness must be positive");
  RF_FAIL_COND_V_MSG(s.span <= 0.0f || s.span > 360.0f, Mesh{}, "ring sector: span must be in (0, 360]");
  RF_FAIL_COND_V_MSG(s.segmentsPerDegree <= 0.0f || s.segmentsPerDegree > 64.0f, Mesh{},
                     "ring sector: segments per degree must be in (0, 64]");

  // Rounds up so that steps are never coarser than asked: 30 degrees at 0.25 is 7.5, giving 8. The
  // small subtraction stops a product just above a whole number, such as 90.00001, from adding a
  // step, and the max keeps at least one step for tiny spans.
  const int n = std::max(1, static_cast<int>(std::ceil(s.span * s.segmentsPerDegree - 1e-4f)));
  const bool whole = s.span >= 360.0f;
  const bool pie = s.innerRadius == 0.0f;
  const float h = s.thickness * 0.5f;
  const float r = s.innerRadius, R = s.outerRadius;
  const Vector3 up = Vector3::up();
  Mesh m;

  // Top and bottom faces.
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? h : -h;
    const Vector3 normal = side == 0 ? up : -up;
    std::vector<uint32_t> inner, outer;
    // Runs to n inclusive, since n steps need n + 1 points along the arc.
    for (int k = 0; k <= n; ++k) {
      const float t = static_cast<float>(k) / n;
      const Vector3 d = Dir(s.startAngle + s.span * t);
      const Vector3 pi = d * r + Vector3{0, y, 0}, po = d * R + Vector3{0, y, 0};
      // Projects the face flat onto the texture: x and z from -R to R map to 0 to 1, so the axis
      // lands on (0.5, 0.5).
      inner.push_back(AddVertex(m, pi, normal, {0.5f + pi.x / (2 * R), 0.5f + pi.z / (2 * R)}));
      outer.push_back(AddVertex(m, po, normal, {0.5f + po.x / (2 * R), 0.5f + po.z / (2 * R)}));
    }
    for (int k = 0; k < n; ++k) {
      if (side == 0) {
        AddTriangle(m, inner[k], outer[k], outer[k + 1]);
        // On a pie slice all inner points coincide at the axis, so this second triangle would have
        // no area. The bottom face below uses the same pairs in reverse order to look down.
        if (!pie) AddTriangle(m, inner[k], outer[k + 1], inner[k + 1]);
      } else {
        AddTriangle(m, inner[k], outer[k + 1], outer[k]);
        if (!pie) AddTriangle(m, inner[k], inner[k + 1], outer[k + 1]);
      }
    }
  }
  // Outer wall, then inner wall (absent on a pie slice).
  for (int wall = 0; wall < (pie ? 1 : 2); ++wall) {
    const float radius = wall == 0 ? R : r;
    std::vector<uint32_t> bottom, top;
    for (int k = 0; k <= n; ++k) {
      const float t = static_cast<float>(k) / n;
      const Vector3 d = Dir(s.startAngle + s.span * t);
      const Vector3 normal = wall == 0 ? d : -d;
      bottom.push_back(AddVertex(m, d * radius + Vector3{0, -h, 0}, normal, {t, 0}));
      top.push_back(AddVertex(m, d * radius + Vector3{0, h, 0}, normal, {t, 1}));
    }
    for (int k = 0; k < n; ++k) {
      if (wall == 0) {
        AddTriangle(m, bottom[k], bottom[k + 1], top[k + 1]);
        AddTriangle(m, bottom[k], top[k + 1], top[k]);
      } else {
        AddTriangle(m, bottom[k], top[k + 1], bottom[k + 1]);
        AddTriangle(m, bottom[k], top[k], top[k + 1]);
      }
    }
  }
  // End faces where the sector stops.
  if (!whole) {
    for (int end = 0; end < 2; ++end) {
      const float a = s.startAngle + (end == 0 ? 0.0f : s.span);
      const Vector3 d = Dir(a);
      // The derivative of Dir by angle, pointing towards growing angles. The sector lies ahead of
      // its start face and behind its end face, so the outward normals are -tangent and tangent.
      const Vector3 tangent = Vector3{-std::sin(a * Mathf::Deg2Rad), 0, -std::cos(a * Mathf::Deg2Rad)};
      const Vector3 normal = end == 0 ? -tangent : tangent;
      const uint32_t ib = AddVertex(m, d * r + Vector3{0, -h, 0}, normal, {0, 0});
      const uint32_t ob = AddVertex(m, d * R + Vector3{0, -h, 0}, normal, {1, 0});
      const uint32_t ot = AddVertex(m, d * R + Vector3{0, h, 0}, normal, {1, 1});
      const uint32_t it = AddVertex(m, d * r + Vector3{0, h, 0}, normal, {0, 1});
      if (end == 0) {
        AddTriangle(m, ib, ob, ot);
        AddTriangle(m, ib, ot, it);
      } else {
        AddTriangle(m, ib, ot, ob);
        AddTriangle(m, ib, it, ot);
      }
    }
  }
  m.RecalculateBounds();
  return m;
}

// Wall and caps share no vertices, so the rim stays sharp. The total is 4n + 6 vertices and 4n
// triangles; 3 segments give 18 and 12.
Mesh MeshBuilder::Cylinder(float radius, float height, int radialSegments) {
  RF_FAIL_COND_V_MSG(!Finite(radius) || !Finite(height) || radius <= 0.0f || height <= 0.0f, Mesh{},
                     "cylinder: radius and height must be positive");
  RF_FAIL_COND_V_MSG(radialSegments < 3 || radialSegments > 4096, Mesh{},
                     "cylinder: radial segments must be in [3, 4096]");
  const int n = radialSegments;
  const float h = height * 0.5f;
  Mesh m;
  std::vector<uint32_t> bottom, top;
  for (int k = 0; k <= n; ++k) {
    const float t = static_cast<float>(k) / n;
    // The last column, at 360 degrees, matches the first only up to rounding, so welding needs a
    // small tolerance.
    const Vector3 d = Dir(360.0f * t);
    bottom.push_back(AddVertex(m, d * radius + Vector3{0, -h, 0}, d, {t, 0}));
    top.push_back(AddVertex(m, d * radius + Vector3{0, h, 0}, d, {t, 1}));
  }
  for (int k = 0; k < n; ++k) {
    AddTriangle(m, bottom[k], bottom[k + 1], top[k + 1]);
    AddTriangle(m, bottom[k], top[k + 1], top[k]);
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? h : -h;
    const Vector3 normal = cap == 0 ? Vector3::up() : Vector3::down();
    const uint32_t center = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int k = 0; k <= n; ++k) {
      const Vector3 d = Dir(360.0f * k / n);
      ring.push_back(AddVertex(m, d * radius + Vector3{0, y, 0}, normal, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f}));
    }
    for (int k = 0; k < n; ++k) {
      if (cap == 0) {
        AddTriangle(m, center, ring[k], ring[k + 1]);
      } else {
        AddTriangle(m, center, ring[k + 1], ring[k]);
      }
    }
  }
  m.RecalculateBounds();
  return m;
}

// Lays out a grid of lat + 1 rows from the top pole to the bottom one, each with lon + 1 columns,
// then joins neighbouring rows.
Mesh MeshBuilder::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  RF_FAIL_COND_V_MSG(!Finite(radius) || radius <= 0.0f, Mesh{}, "sphere: radius must be positive");
  // Two latitude segments are the least that work: with one, both pole tests below would skip
  // every triangle.
  RF_FAIL_COND_V_MSG(
      longitudeSegments < 3 || latitudeSegments < 2 || longitudeSegments > 1024 || latitudeSegments > 1024, Mesh{},
      "sphere: need 3..1024 longitude and 2..1024 latitude segments");
  const int lon = longitudeSegments, lat = latitudeSegments;
  Mesh m;
  for (int j = 0; j <= lat; ++j) {
    const float phi = Mathf::PI * j / lat;
    for (int k = 0; k <= lon; ++k) {
      const float theta = 2.0f * Mathf::PI * k / lon;
      // Exact poles, so the welded mesh closes there.
      const float sp = (j == 0 || j == lat) ? 0.0f : std::sin(phi);
      const float cp = j == 0 ? 1.0f : (j == lat ? -1.0f : std::cos(phi));
      const Vector3 n{sp * std::cos(theta), cp, -sp * std::sin(theta)};
      AddVertex(m, n * radius, n, {static_cast<float>(k) / lon, 1.0f - static_cast<float>(j) / lat});
    }
  }
  // Rows are stored one after another, lon + 1 vertices each; with lon = 4, v(1, 2) is 7.
  auto v = [lon](int j, int k) { return static_cast<uint32_t>(j * (lon + 1) + k); };
  for (int j = 0; j < lat; ++j) {
    for (int k = 0; k < lon; ++k) {
      const uint32_t a = v(j, k), b = v(j + 1, k), c = v(j + 1, k + 1), d = v(j, k + 1);
      // In the last row b and c are both the bottom pole, and in the first row a and d are both
      // the top pole; the triangle holding such a pair has no area and is left out. With 8 by 4
      // segments, 48 triangles remain.
      if (j != lat - 1) AddTriangle(m, b, c, d);
      if (j != 0) AddTriangle(m, b, d, a);
    }
  }
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Quad(float width, float height) {
  RF_FAIL_COND_V_MSG(!Finite(width) || !Finite(height) || width <= 0.0f || height <= 0.0f, Mesh{},
                     "quad: width and height must be positive");
  const float w = width * 0.5f, h = height * 0.5f;
  const Vector3 n{0, 0, -1};
  Mesh m;
  const uint32_t a = AddVertex(m, {-w, -h, 0}, n, {0, 0});
  const uint32_t b = AddVertex(m, {w, -h, 0}, n, {1, 0});
  const uint32_t c = AddVertex(m, {w, h, 0}, n, {1, 1});
  const uint32_t d = AddVertex(m, {-w, h, 0}, n, {0, 1});
  // The order a, c, b is clockwise seen from +z, which turns the front to -z in line with the
  // normal.
  AddTriangle(m, a, c, b);
  AddTriangle(m, a, d, c);
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Box(const Vector3& size) {
  RF_FAIL_COND_V_MSG(
      !Finite(size.x) || !Finite(size.y) || !Finite(size.z) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f,
      Mesh{}, "box: size must be positive");
  const Vector3 e = size * 0.5f;
  Mesh m;
  // Each face: its normal and two in-face axes u, v with Cross(u, v) = normal.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const Vector3 n = f[0], u = f[1], v = f[2];
    // Scaling an axis by the half-size keeps one component. For size (2, 4, 6) the +x face has c =
    // (1, 0, 0), du = (0, 0, -3) and dv = (0, 2, 0), so its first corner is (1, -2, 3).
    const Vector3 c = Vector3::Scale(n, e);
    const Vector3 du = Vector3::Scale(u, e), dv = Vector3::Scale(v, e);
    const uint32_t a = AddVertex(m, c - du - dv, n, {0, 0});
    const uint32_t b = AddVertex(m, c + du - dv, n, {1, 0});
    const uint32_t cc = AddVertex(m, c + du + dv, n, {1, 1});
    const uint32_t d = AddVertex(m, c - du + dv, n, {0, 1});
    // One winding serves all six faces only because each row keeps Cross(u, v) equal to its
    // normal; swapping u and v in a row would turn that face inward.
    AddTriangle(m, a, b, cc);
    AddTriangle(m, a, cc, d);
  }
  m.RecalculateBounds();
  return m;
}

}  // namespace engine
