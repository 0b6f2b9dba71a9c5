/*
 * Wraps a mesh in a shared handle, recalculating its bounds first.
 */
#include "engine/render/shared_mesh.h"

#include <atomic>

namespace engine {

MeshHandle SharedMesh::Create(Mesh mesh, std::string name) {
  static std::atomic<uint64_t> next{1};
  mesh.RecalculateBounds();
  return MeshHandle(new SharedMesh(std::move(mesh), std::move(name), next++));
}

std::shared_ptr<const Mesh> SharedMesh::ForCollider(const MeshHandle& handle) {
  if (!handle) return nullptr;
  // Points at the inner mesh but shares ownership of the whole SharedMesh.
  return std::shared_ptr<const Mesh>(handle, &handle->mesh());
}

}  // namespace engine
