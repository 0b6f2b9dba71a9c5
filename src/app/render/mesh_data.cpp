/*
 * Gives every constructed or copied mesh its own id and appends faces whose winding is worked out
 * from the normal the caller wants. Moves are defaulted in the header and carry the id along.
 */
#include "app/render/mesh_data.h"

#include <atomic>

namespace app {
namespace {

uint64_t NextMeshId() {
  // Counting starts at 1. Relaxed order is enough because only uniqueness matters, not the order
  // seen by other threads.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

MeshData::MeshData() : id(NextMeshId()) {}

// A copy is a different mesh as far as the GPU is concerned.
MeshData::MeshData(const MeshData& other) : id(NextMeshId()), vertices(other.vertices), indices(other.indices) {}

MeshData& MeshData::operator=(const MeshData& other) {
  // Self-assignment must keep the id, since the contents have not changed.
  if (this != &other) {
    id = NextMeshId();
    vertices = other.vertices;
    indices = other.indices;
  }
  return *this;
}

void MeshData::AddTriangle(const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, const engine::Vector3& normal) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  const engine::Vector3 n = engine::Vector3::Cross(b.position - a.position, c.position - a.position);
  // For a (0,0,0), b (1,0,0), c (0,1,0) the cross product points to +z; a wanted normal of -z
  // swaps the last two indices.
  if (engine::Vector3::Dot(n, normal) >= 0.0f) {
    indices.insert(indices.end(), {base, base + 1, base + 2});
  } else {
    indices.insert(indices.end(), {base, base + 2, base + 1});
  }
}

void MeshData::AddQuad(const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, const Vertex3D& d,
                       const engine::Vector3& normal) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // The first three corners decide the winding of both triangles, so the quad should be flat and
  // convex.
  const engine::Vector3 n = engine::Vector3::Cross(b.position - a.position, c.position - a.position);
  if (engine::Vector3::Dot(n, normal) >= 0.0f) {
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

}  // namespace app
