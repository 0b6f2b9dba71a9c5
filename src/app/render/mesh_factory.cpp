/*
 * Generates ring sectors, cylinders, spheres and a unit quad around the origin. Each shape is cut
 * into slices or patches whose corners go to AddQuad or AddTriangle with an outward direction,
 * which settles the winding there. That direction is separate from the vertex normals, which do
 * the shading. Every call makes a mesh with a new id, so keep the result rather than rebuilding it
 * for each draw.
 */
#include "app/render/mesh_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace app {
namespace {

using engine::Vector3;

// Angle 0 is +z and 90 is +x, in the horizontal plane.
Vector3 Radial(float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {std::sin(a), 0.0f, std::cos(a)};
}

Vertex3D V(const Vector3& p, const Vector3& n, float u, float v) { return Vertex3D{p, n, u, v}; }

}  // namespace

MeshData MakeRingSector(const RingSectorShape& s) {
  MeshData mesh;
  // A NaN or infinite span must be replaced before the clamp, as it would otherwise reach the step
  // count.
  const float span = std::clamp(std::isfinite(s.spanDegrees) ? s.spanDegrees : 30.0f, 0.5f, 360.0f);
  // Swapped radii are not exchanged: inner 5 and outer 3 give ri = 3 and ro = 3.01, a thin band.
  const float ri = std::max(0.0f, std::min(s.innerRadius, s.outerRadius));
  const float ro = std::max(ri + 0.01f, s.outerRadius);
  const float h = std::max(0.01f, s.height);
  // The quarter-width limit leaves at least half the top flat between the chamfers, and the
  // half-height limit keeps their lower edge from passing the middle. For radii 1 and 2 and height
  // 0.4 the limit is 0.2. A bevel of 0 still adds the chamfer quads, with no area.
  const float bevel = std::clamp(s.bevel, 0.0f, std::min((ro - ri) * 0.25f, h * 0.5f));
  const float top = h * 0.5f, bottom = -h * 0.5f;
  // No step exceeds 6 degrees: a span of 20 gives 4 steps of 5.
  const int steps = std::max(1, static_cast<int>(std::ceil(span / 6.0f)));
  const Vector3 up = Vector3::up();
  for (int i = 0; i < steps; ++i) {
    const float a0 = s.startDegrees + span * i / steps;
    // Same formula as the next step's a0, so neighbouring steps meet without a crack.
    const float a1 = s.startDegrees + span * (i + 1) / steps;
    const Vector3 d0 = Radial(a0), d1 = Radial(a1);
    const float u0 = static_cast<float>(i) / steps, u1 = static_cast<float>(i + 1) / steps;
    const Vector3 mid = Radial((a0 + a1) * 0.5f);
    // Top, between the chamfers.
    mesh.AddQuad(V(d0 * (ri + bevel) + up * top, up, u0, 0), V(d1 * (ri + bevel) + up * top, up, u1, 0),
                 V(d1 * (ro - bevel) + up * top, up, u1, 1), V(d0 * (ro - bevel) + up * top, up, u0, 1), up);
    // Chamfers, outer and inner.
    const Vector3 outerBevelN = (d0 + d1 + up * 2.0f).normalized();
    // Each edge has its own slanted normal, so the chamfer shades smoothly round the ring;
    // outerBevelN only picks the winding.
    mesh.AddQuad(V(d0 * (ro - bevel) + up * top, (d0 + up).normalized(), u0, 1),
                 V(d1 * (ro - bevel) + up * top, (d1 + up).normalized(), u1, 1),
                 V(d1 * ro + up * (top - bevel), (d1 + up).normalized(), u1, 1),
                 V(d0 * ro + up * (top - bevel), (d0 + up).normalized(), u0, 1), outerBevelN);
    const Vector3 innerBevelN = (-(d0 + d1) + up * 2.0f).normalized();
    mesh.AddQuad(V(d0 * (ri + bevel) + up * top, (up - d0).normalized(), u0, 0),
                 V(d1 * (ri + bevel) + up * top, (up - d1).normalized(), u1, 0),
                 V(d1 * ri + up * (top - bevel), (up - d1).normalized(), u1, 0),
                 V(d0 * ri + up * (top - bevel), (up - d0).normalized(), u0, 0), innerBevelN);
    // Outer and inner walls, smooth round the ring.
    mesh.AddQuad(V(d0 * ro + up * (top - bevel), d0, u0, 1), V(d1 * ro + up * (top - bevel), d1, u1, 1),
                 V(d1 * ro + up * bottom, d1, u1, 1), V(d0 * ro + up * bottom, d0, u0, 1), mid);
    mesh.AddQuad(V(d0 * ri + up * (top - bevel), -d0, u0, 0), V(d1 * ri + up * (top - bevel), -d1, u1, 0),
                 V(d1 * ri + up * bottom, -d1, u1, 0), V(d0 * ri + up * bottom, -d0, u0, 0), -mid);
    // Bottom.
    mesh.AddQuad(V(d0 * ri + up * bottom, -up, u0, 0), V(d1 * ri + up * bottom, -up, u1, 0),
                 V(d1 * ro + up * bottom, -up, u1, 1), V(d0 * ro + up * bottom, -up, u0, 1), -up);
  }
  // A full ring closes on itself and needs no caps. The clamp above makes 360 an exact value here.
  if (span < 360.0f) {
    // End caps, facing away from the sector.
    for (int end = 0; end < 2; ++end) {
      const float a = end == 0 ? s.startDegrees : s.startDegrees + span;
      const Vector3 d = Radial(a);
      // Points towards growing angles, so the start cap negates it. For a sector from 0 to 90 the
      // caps face -x and -z.
      const Vector3 tangent = Radial(a + 90.0f);
      const Vector3 n = end == 0 ? -tangent : tangent;
      mesh.AddQuad(V(d * ri + up * bottom, n, 0, 0), V(d * ro + up * bottom, n, 1, 0),
                   V(d * ro + up * (top - bevel), n, 1, 1), V(d * ri + up * (top - bevel), n, 0, 1), n);
      // The upper part of the cap narrows along both chamfers, closing the outline that the
      // rectangle below leaves open.
      mesh.AddQuad(V(d * ri + up * (top - bevel), n, 0, 1), V(d * ro + up * (top - bevel), n, 1, 1),
                   V(d * (ro - bevel) + up * top, n, 1, 1), V(d * (ri + bevel) + up * top, n, 0, 1), n);
    }
  }
  return mesh;
}

// Builds the side wall and the top disc only; the underside stays open. Rim positions are repeated
// for the top because its normals point up while the wall's point outwards.
MeshData MakeCylinder(float radius, float height, int slices) {
  MeshData mesh;
  slices = std::clamp(slices, 3, 256);
  radius = std::max(0.001f, radius);
  const float top = height * 0.5f, bottom = -height * 0.5f;
  const Vector3 up = Vector3::up();
  for (int i = 0; i < slices; ++i) {
    const float a0 = 360.0f * i / slices, a1 = 360.0f * (i + 1) / slices;
    const Vector3 d0 = Radial(a0), d1 = Radial(a1);
    const float u0 = static_cast<float>(i) / slices, u1 = static_cast<float>(i + 1) / slices;
    mesh.AddQuad(V(d0 * radius + up * top, d0, u0, 1), V(d1 * radius + up * top, d1, u1, 1),
                 V(d1 * radius + up * bottom, d1, u1, 0), V(d0 * radius + up * bottom, d0, u0, 0),
                 Radial((a0 + a1) * 0.5f));
    mesh.AddTriangle(V(up * top, up, 0.5f, 0.5f), V(d0 * radius + up * top, up, 0, 0),
                     V(d1 * radius + up * top, up, 1, 0), up);
  }
  return mesh;
}

MeshData MakeSphere(float radius, int slices, int stacks) {
  MeshData mesh;
  slices = std::clamp(slices, 3, 256);
  stacks = std::clamp(stacks, 2, 256);
  radius = std::max(0.001f, radius);
  // At i = slices the position returns to the start but u is 1 instead of 0, so the texture does
  // not run backwards across the seam.
  const auto point = [&](int i, int j) {
    const float theta = engine::Mathf::PI * j / stacks;  // from the top
    const float phi = 360.0f * i / slices;
    const Vector3 d = Radial(phi) * std::sin(theta) + Vector3::up() * std::cos(theta);
    return V(d * radius, d, static_cast<float>(i) / slices, 1.0f - static_cast<float>(j) / stacks);
  };
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      const Vertex3D a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
      const Vector3 n = (a.normal + b.normal + c.normal + d.normal).normalized();
      // At the top pole a and b coincide, and at the bottom pole c and d do, so each end row takes
      // one triangle per slice and avoids an empty one.
      if (j == 0) {
        mesh.AddTriangle(a, c, d, n);
      } else if (j == stacks - 1) {
        mesh.AddTriangle(a, b, c, n);
      } else {
        mesh.AddQuad(a, b, c, d, n);
      }
    }
  }
  return mesh;
}

MeshData MakeQuad() {
  MeshData mesh;
  // Faces a viewer looking along +z. The corners as listed wind towards +z, so AddQuad reverses
  // them.
  const Vector3 n{0, 0, -1};
  mesh.AddQuad(V({-0.5f, -0.5f, 0}, n, 0, 0), V({0.5f, -0.5f, 0}, n, 1, 0), V({0.5f, 0.5f, 0}, n, 1, 1),
               V({-0.5f, 0.5f, 0}, n, 0, 1), n);
  return mesh;
}

}  // namespace app
