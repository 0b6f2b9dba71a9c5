/*
 * Keeps a mesh's bounds in step with its positions and checks that indices and attributes fit the
 * vertices.
 */
#include "engine/geometry/mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = Bounds{};
    return;
  }
  // Starting at the first vertex keeps the box to real positions.
  bounds.SetMinMax(positions[0], positions[0]);
  for (const Vector3& p : positions) bounds.Encapsulate(p);
}

// A mesh with no vertices and no indices passes.
bool Mesh::IsValid() const {
  if (indices.size() % 3 != 0) return false;
  if (!normals.empty() && normals.size() != positions.size()) return false;
  if (!uvs.empty() && uvs.size() != positions.size()) return false;
  for (uint32_t i : indices) {
    if (i >= positions.size()) return false;
  }
  return true;
}

void Mesh::Append(const Mesh& other) {
  // Taken before the insert: with 4 vertices present, the other mesh's index 2 becomes 6.
  const auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
  RecalculateBounds();
}

}  // namespace engine
