#pragma once
// Materials of the tower: setting a renderer's material, and the theme's
// plate materials by segment tag.

#include <memory>

#include "engine/scene/game_object.h"
#include "tower/theme.h"

namespace ringfall::tower {

// Makes `material` the only material of the object's renderer (none: nothing).
void SetMaterial(engine::GameObject& object, const std::shared_ptr<engine::Material>& material);
// "Untagged" takes the theme's m_Panzi, "Fail" m_DiePanzi, "chenshi"
// x_Panzi; a material the theme does not set leaves the child as it is.
void ApplyPlateMaterial(engine::GameObject& child, const Theme& theme);

}  // namespace ringfall::tower
