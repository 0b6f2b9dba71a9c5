/*
 * Applies one theme at a time: the ball's glass style, the light, the background and the effect
 * are set in turn, and the theme is recorded as chosen only at the end. Static readers find the
 * switcher by its object name, so they need no pointer to it, and they get null or a default while
 * no theme is chosen.
 */
#include "tower/change_themes.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "tower/tower_controller.h"

namespace ringfall::tower {

namespace {

void HideChildren(engine::GameObject* parent) {
  if (!parent) return;
  engine::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

void SetBallGlass(int style) {
  if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance())
    base->hooks().SetIsGlass(style);
}

}  // namespace

// C++ remainders keep the sign, hence the added count: -1 stays -1, becomes 14 and remains 14,
// while 15 gives 0.
int ChangeThemes::ThemeIndex(int index) { return ((index % kThemeCount) + kThemeCount) % kThemeCount; }

int ChangeThemes::GlassStyle(int i) {
  if (i >= 1 && i <= 4) return 1;
  if (i >= 6 && i <= 9) return 0;
  return 2;
}

Theme* ChangeThemes::m_chooseTheme() {
  // Looked up by name once per scene; the Ref reads null after a reload.
  static engine::Ref<ChangeThemes> switcher;
  // A failed search is not remembered, so calls made before the object exists simply search again
  // next time.
  if (!switcher) {
    engine::GameObject* go = engine::Scene::Find(kObjectName);
    switcher = go ? go->GetComponent<ChangeThemes>() : nullptr;
  }
  return switcher ? switcher->m_chooseThemeInstance.get() : nullptr;
}

ThemeType ChangeThemes::chosenType() {
  const Theme* theme = m_chooseTheme();
  return theme ? theme->m_ThemeType : Defualt;
}

void ChangeThemes::change(int gameType, int index) {
  (void)gameType;
  SetBallGlass(0);
  // Cleared first, so the early return below leaves no theme chosen instead of the previous one.
  m_chooseThemeInstance = nullptr;
  if (m_BackGroundBase) m_BackGroundBase->SetActive(false);

  const int i = ThemeIndex(index);
  SetBallGlass(GlassStyle(i));

  Theme* theme = nullptr;
  if (i < static_cast<int>(m_Themes.size()) && m_Themes[i]) theme = m_Themes[i]->GetComponent<Theme>();
  if (!theme) {
    engine::Log::Warning("[ChangeThemes] theme " + std::to_string(i) + " has no Theme; no theme is applied");
    return;
  }
  ambientLight = theme->ambientLight();
  if (sceneLight) sceneLight->color = ambientLight;

  // Hiding comes before the new copy is made, or the new background would be hidden too.
  HideChildren(m_BackGroundParent.get());
  if (!theme->m_BackGround.empty() && m_BackGroundParent) {
    engine::Object::Instantiate(theme->m_BackGround, m_BackGroundParent->transform());
  }
  // A theme without an effect leaves the effect objects as they are, while the old background is
  // hidden in either case.
  if (!theme->m_Effect.empty() && m_EffectParent) {
    HideChildren(m_EffectParent.get());
    engine::Object::Instantiate(theme->m_Effect, m_EffectParent->transform());
  }
  m_chooseThemeInstance = theme;
}

}  // namespace ringfall::tower
