#pragma once
// Triangle meshes as the renderer takes them. Each mesh gets a process-wide
// id when made, so the GPU copy is found again (and a freed mesh's address
// reused by a new one is never mistaken for it).

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace app {

struct Vertex3D {
  engine::Vector3 position;
  engine::Vector3 normal;
  float u = 0, v = 0;
};

struct MeshData {
  MeshData();
  MeshData(const MeshData& other);
  MeshData& operator=(const MeshData& other);
  MeshData(MeshData&&) noexcept = default;
  MeshData& operator=(MeshData&&) noexcept = default;

  uint64_t id;
  std::vector<Vertex3D> vertices;
  std::vector<uint32_t> indices;

  // Appends a quad a-b-c-d (in order round its edge) facing `normal`;
  // the winding follows the normal, so callers need not mind it.
  void AddQuad(const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, const Vertex3D& d,
               const engine::Vector3& normal);
  void AddTriangle(const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, const engine::Vector3& normal);
};

}  // namespace app
