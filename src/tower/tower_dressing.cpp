// TowerController: removing decorations by level type and theme, and the theme's plate
// materials.

#include <vector>

#include "engine/scene/object.h"
#include "profile/profile.h"
#include "tower/change_themes.h"
#include "tower/layer_dressing.h"
#include "tower/materials.h"
#include "tower/tower_controller.h"

namespace ringfall::tower {

namespace {

// The children are copied into a list first, so callers can remove or hide them in a loop without
// depending on child indices that may shift.
std::vector<engine::GameObject*> ChildrenOf(const engine::GameObject& parent) {
  std::vector<engine::GameObject*> out;
  engine::Transform* t = parent.transform();
  out.reserve(static_cast<size_t>(t->childCount()));
  for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
  return out;
}

}  // namespace

// Switched off before it is destroyed, so it stops showing even while it still waits for
// destruction.
void TowerController::RemoveChild(engine::GameObject& child) {
  child.SetActive(false);
  engine::Object::Destroy(&child);
}

// Applies to one layer, and only for level types that filter decorations; a bad index or an empty
// slot changes nothing.
void TowerController::HidePlatformsObject(int index) {
  if (index < 0 || index >= static_cast<int>(platforms.size())) return;
  engine::GameObject* layer = platforms[static_cast<size_t>(index)].get();
  if (!layer || !ringfall::tower::LevelTypeFiltersTheme(profile().levelType)) return;
  const ThemeType type = ChangeThemes::chosenType();
  for (engine::GameObject* child : ChildrenOf(*layer)) {
    if (ringfall::tower::RemovedByLevelType(profile().levelType, child->tag())) {
      RemoveChild(*child);
      // The level type has priority: a child it removed never reaches the theme test.
      continue;
    }
    HidePlatformPer(type, *child);
  }
}

void TowerController::HidePlatformPer(ThemeType type, engine::GameObject& child) {
  // A child already being destroyed must not be removed a second time.
  if (child.isDestroying()) return;
  // The given theme and the chosen one are both passed because HidePlatformsObjectOnStart may be
  // called with a type other than the chosen one.
  if (ringfall::tower::RemovedByTheme(type, ChangeThemes::chosenType(), child.tag())) RemoveChild(child);
}

void TowerController::HidePlatformsObjectOnStart(ThemeType type) {
  if (!firstPlatform || type < Defualt || type > Cake) return;
  for (engine::GameObject* child : ChildrenOf(*firstPlatform)) {
    // Level decorations are only hidden here; the theme rule below can still destroy the same
    // child.
    if (type != Defualt && ringfall::tower::IsLevelDecoration(child->tag())) child->SetActive(false);
    HidePlatformPer(type, *child);
  }
}

// Materials go on before the theme's removals, and without a chosen theme the layer keeps its
// look.
void TowerController::ThemeChangeFirstPlatform() {
  const Theme* theme = ChangeThemes::m_chooseTheme();
  if (!firstPlatform || !theme) return;
  for (engine::GameObject* child : ChildrenOf(*firstPlatform)) {
    ringfall::tower::ApplyPlateMaterial(*child, *theme);
    HidePlatformPer(theme->m_ThemeType, *child);
  }
}

void TowerController::ApplyThemeMaterials(engine::GameObject& layer) {
  const Theme* theme = ChangeThemes::m_chooseTheme();
  if (!theme) return;
  for (engine::GameObject* child : ChildrenOf(layer)) ringfall::tower::ApplyPlateMaterial(*child, *theme);
}

}  // namespace ringfall::tower
