/*
 * Puts materials on renderers, choosing a plate's material from the theme by the segment's tag.
 */
#include "tower/materials.h"

#include "engine/render/mesh_renderer.h"

namespace ringfall::tower {

void SetMaterial(engine::GameObject& object, const std::shared_ptr<engine::Material>& material) {
  // A null material returns early, so the renderer keeps the one it has.
  if (!material) return;
  if (engine::MeshRenderer* renderer = object.GetComponent<engine::MeshRenderer>())
    renderer->SetSharedMaterial(material);
}

void ApplyPlateMaterial(engine::GameObject& child, const Theme& theme) {
  const std::string& tag = child.tag();
  // Any other tag matches no branch and keeps its material.
  if (tag == "Untagged") {
    SetMaterial(child, theme.m_Panzi);
  } else if (tag == "Fail") {
    SetMaterial(child, theme.m_DiePanzi);
  } else if (tag == "chenshi") {
    SetMaterial(child, theme.x_Panzi);
  }
}

}  // namespace ringfall::tower
