/*
 * Assembles the tower's share of the scene: templates, camera, themes with palettes, and the tower
 * controller with its first layer. RegisterTowerTemplates has to run before BuildTower, which
 * instantiates the first layer by template name. BuildCamera's result is meant for BuildThemes,
 * which parents the backgrounds to it. The builders hand back plain pointers to what they made,
 * while StartPlay and DescribeTower look up the current controller and cope with there being none.
 */
#include "tower/tower_scene.h"

#include <cstdio>

#include "engine/scene/object.h"
#include "profile/profile.h"
#include "tower/change_themes.h"
#include "tower/color_manager.h"
#include "tower/layer_library.h"
#include "tower/ring_geometry.h"
#include "tower/scene_content.h"
#include "tower/scene_materials.h"
#include "tower/theme_catalog.h"
#include "tower/tower_controller.h"

namespace ringfall::tower {

// Made before the tower, so their start step picks the level's look before
// the tower controller dresses its first layer. The backgrounds hang under
// the camera so they follow it down the tower.
ThemeObjects BuildThemes(engine::GameObject* camera) {
  ThemeObjects made;
  engine::GameObject* scheme = engine::GameObject::Create(ChangeThemes::kObjectName);
  made.colorScheme = scheme;
  ChangeThemes* themes = scheme->AddComponent<ChangeThemes>();
  engine::Transform* holder = camera ? camera->transform() : nullptr;
  themes->m_BackGroundParent = engine::GameObject::Create("BackGround", holder);
  themes->m_EffectParent = engine::GameObject::Create("BackGroundEffect", holder);
  themes->m_BackGroundBase = engine::GameObject::Create("BackGroundBase", holder);
  AddBackdrop(*themes->m_BackGroundBase, Materials().backgroundRef);
  themes->sceneLight = AddSceneLight();
  engine::GameObject* list = engine::GameObject::Create("Themes", scheme->transform());
  // The same index picks the name and sets up the theme, so the order of m_Themes matches the
  // order of ThemeLooks.
  for (int i = 0; i < ChangeThemes::kThemeCount; ++i) {
    engine::GameObject* go = engine::GameObject::Create(ThemeLooks()[static_cast<size_t>(i)].name, list->transform());
    MakeTheme(*go->AddComponent<Theme>(), i);
    themes->m_Themes.emplace_back(go);
  }
  made.themes = themes;
  made.colors = scheme->AddComponent<ColorManager>();
  // The palettes are filled before the objects are returned, so the caller receives a colour
  // manager that is already set up.
  SetUpPalettes(*made.colors);
  return made;
}

TowerObjects BuildTower() {
  const LayerLibrary& library = LayerLibrary::Get();
  engine::GameObject* root = engine::GameObject::Create("Base");
  // The root is put on the axis first, so the body and layers are added to a tower already in its
  // place.
  root->transform()->SetPosition(kTowerAxis);
  AddTowerBody(*root);
  TowerController* base = root->AddComponent<TowerController>();

  engine::GameObject* first = engine::Object::Instantiate(library.first().name, root->transform());
  first->SetName("FirstPlatform");
  // The first layer is both entry 0 of platforms and firstPlatform. The dressing code reaches it
  // either way, so both must keep naming the same object.
  base->platforms.emplace_back(first);
  base->firstPlatform = first;
  engine::GameObject* branch = engine::GameObject::Create("mainBranch", root->transform());
  base->mainBranch = branch;
  // Created without a parent, so it does not turn with the tower, and hidden from the start.
  base->m_Beginer_RightLeft = engine::GameObject::Create("Beginer_RightLeft");
  base->m_Beginer_RightLeft->SetActive(false);

  // From here on the controller receives template names and layer pools, not scene objects; only
  // the first layer is instantiated in this function.
  base->UnitGeom = kPoleTemplate;
  base->finish = library.finish().name;
  base->begin = library.pool(PoolId::begin);
  base->easy = library.pool(PoolId::easy);
  base->mid = library.pool(PoolId::mid);
  base->hard = library.pool(PoolId::hard);
  base->harder = library.pool(PoolId::harder);
  base->hell = library.pool(PoolId::hell);
  base->boost = kBoostTemplate;
  base->flash = kFlashTemplate;
  base->pumpin = kPumpkinTemplate;
  return {root, base};
}

engine::GameObject* BuildCamera() { return AddMainCamera(); }

bool StartPlay() {
  TowerController* base = TowerController::Instance();
  if (!base) return false;
  base->hooks().GamePlay();
  return true;
}

void RegisterTowerTemplates() {
  LayerLibrary::Get().RegisterTemplates();
  RegisterPoleAndPickupTemplates();
}

std::string DescribeTower() {
  TowerController* base = TowerController::Instance();
  if (!base) return "no tower in the scene";
  const char* kinds[] = {"normal", "challenge", "dig"};
  // Only types 0 to 2 index the array; any other value reads as "other" instead of running past
  // its end.
  const char* kind = ringfall::profile::Current().levelType >= 0 && ringfall::profile::Current().levelType <= 2
                         ? kinds[ringfall::profile::Current().levelType]
                         : "other";
  const Theme* theme = ChangeThemes::m_chooseTheme();
  const std::string look = theme ? theme->gameObject()->name() : std::string("none");
  // snprintf cuts the text to this size, so a very long theme name shortens the line rather than
  // overflowing it.
  char line[256];
  // In a hell stage the stage number replaces both the level and its kind.
  if (ringfall::profile::Current().hellStage > 0) {
    std::snprintf(line, sizeof line, "hell stage %d, %zu layers, pole %zu segments cut at %.1f, theme %s",
                  ringfall::profile::Current().hellStage, base->platforms.size(), base->poleSegments().size(),
                  base->poleClipHeight(), look.c_str());
  } else {
    // The stored level counts from zero, so 11 is printed as level 12.
    std::snprintf(line, sizeof line, "level %d (%s), %zu layers, pole %zu segments cut at %.1f, theme %s",
                  ringfall::profile::Current().level + 1, kind, base->platforms.size(), base->poleSegments().size(),
                  base->poleClipHeight(), look.c_str());
  }
  return line;
}

}  // namespace ringfall::tower
