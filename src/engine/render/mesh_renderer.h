#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform while
// it is enabled and its object active.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/bounds.h"
#include "engine/render/material.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer final : public Cloneable<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshHandle mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}
  // A copy is not listed until it is enabled itself.
  MeshRenderer(const MeshRenderer& other)
      : Cloneable<MeshRenderer>(other), mesh_(other.mesh_), material_(other.material_) {}

  const MeshHandle& mesh() const { return mesh_; }
  void SetMesh(MeshHandle mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // World-space box around the mesh's bounds (empty at the object's position without a mesh).
  Bounds bounds() const;

  // Enabled renderers on active objects, in the order they were enabled.
  static const std::vector<MeshRenderer*>& allRenderers();

 public:
  ~MeshRenderer() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void Unlist(MeshRenderer* renderer);

  MeshHandle mesh_;
  std::shared_ptr<Material> material_;
  size_t listIndex_ = SIZE_MAX;  // place in allRenderers(), holes included
};

}  // namespace engine
