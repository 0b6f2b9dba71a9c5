#pragma once
// A mesh handed to rendering: immutable, shared by every renderer that draws
// it, with a process-unique id a GPU renderer can key its buffers by. To
// change a mesh (clip the pole), make a new one from a modified copy.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry/mesh.h"

namespace engine {

class SharedMesh;
using MeshHandle = std::shared_ptr<const SharedMesh>;

class SharedMesh {
 public:
  static MeshHandle Create(Mesh mesh, std::string name = "");

  const Mesh& mesh() const { return mesh_; }
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  // The same triangles for a MeshCollider, sharing this handle's lifetime.
  static std::shared_ptr<const Mesh> ForCollider(const MeshHandle& handle);

 private:
  SharedMesh(Mesh mesh, std::string name, uint64_t id) : mesh_(std::move(mesh)), name_(std::move(name)), id_(id) {}
  Mesh mesh_;
  std::string name_;
  uint64_t id_;
};

}  // namespace engine
