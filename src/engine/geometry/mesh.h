#pragma once
// Geometry: triangle meshes, the builders of the game's shapes (ring sectors,
// pole cylinder, sphere, quad, box) and clipping by a plane. A Mesh feeds both
// the renderer interface and the mesh colliders. This folder depends only on
// engine/math and engine/core (log); it knows nothing of GL or physics.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

// Triangles are counter-clockwise seen from their front (outside), so
// Cross(b - a, c - a) points the way the face looks.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // one per vertex, or empty
  std::vector<Vector2> uvs;       // one per vertex, or empty
  std::vector<uint32_t> indices;  // three per triangle
  Bounds bounds;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }

  void RecalculateBounds();
  // Indices in range and a whole number of triangles; normals and uvs either
  // absent or one per vertex.
  bool IsValid() const;
  // Appends another mesh (its indices shifted); attribute lists stay aligned
  // only when both meshes carry the same ones.
  void Append(const Mesh& other);
};

}  // namespace engine
