/*
 * Assembles the level scene by running a list of named steps, in order, over one GameScene record
 * that each step fills or reads. Later steps depend on what earlier ones left: the themes hang
 * their backgrounds under the camera, and the tower instantiates its first layer from a registered
 * template. The list lives for the whole process, so a step added, replaced or removed by name
 * affects every later build. Code that runs after the build finds the tower through
 * TowerController::Instance() rather than through the record.
 */
#include "tower/game_scene.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "analytics/performance_recoder.h"
#include "ball/perf_marks.h"
#include "round/round_services.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "tower/ball_link.h"
#include "tower/tower_controller.h"
#include "tower/change_themes.h"
#include "tower/color_manager.h"
#include "tower/layer_library.h"
#include "tower/ring_geometry.h"
#include "tower/scene_content.h"
#include "tower/scene_materials.h"
#include "tower/theme_catalog.h"

using ball::PerfMarks;

namespace tower {
namespace {

// Theme switcher, colour manager, the 15 theme objects and the background
// parents. Made before the tower, so their start step picks the level's
// look before the tower controller dresses its first layer.
// The backgrounds hang under the camera so they follow it down the tower.
void BuildThemes(GameScene& scene) {
  engine::GameObject* scheme = engine::GameObject::Create(ChangeThemes::kObjectName);
  scene.colorScheme = scheme;
  ChangeThemes* themes = scheme->AddComponent<ChangeThemes>();
  // The camera step has to run before this one. Without it the holder is null and the three
  // background parents don't hang under the camera.
  engine::Transform* holder = scene.camera ? scene.camera->transform() : nullptr;
  themes->m_BackGroundParent = engine::GameObject::Create("BackGround", holder);
  themes->m_EffectParent = engine::GameObject::Create("BackGroundEffect", holder);
  themes->m_BackGroundBase = engine::GameObject::Create("BackGroundBase", holder);
  AddBackdrop(*themes->m_BackGroundBase, Materials().backgroundRef);
  themes->sceneLight = AddSceneLight();
  engine::GameObject* list = engine::GameObject::Create("Themes", scheme->transform());
  // One index picks both the name from ThemeLooks() and the set-up in MakeTheme(), so m_Themes
  // keeps the order of that table, which needs at least kThemeCount entries.
  for (int i = 0; i < ChangeThemes::kThemeCount; ++i) {
    engine::GameObject* go = engine::GameObject::Create(ThemeLooks()[static_cast<size_t>(i)].name, list->transform());
    MakeTheme(*go->AddComponent<Theme>(), i);
    themes->m_Themes.emplace_back(go);
  }
  scene.themes = themes;
  scene.colors = scheme->AddComponent<colorManager>();
  SetUpPalettes(*scene.colors);
}

// The tower controller at the tower's axis with its first layer, pole parent,
// pools, pickups and swipe hint.
void BuildTower(GameScene& scene) {
  const LayerLibrary& library = LayerLibrary::Get();
  engine::GameObject* root = engine::GameObject::Create("Base");
  root->transform()->SetPosition(kTowerAxis);
  AddTowerBody(*root);
  scene.tower = root;
  tower::TowerController* base = root->AddComponent<tower::TowerController>();
  scene.base = base;

  // Instantiates by template name, so RegisterTowerTemplates() must have run. The library has a
  // first layer even when its file is bad, because it falls back to a whole ring. The same object
  // is entry 0 of platforms and firstPlatform.
  engine::GameObject* first = engine::Object::Instantiate(library.first().name, root->transform());
  first->SetName("FirstPlatform");
  base->platforms.emplace_back(first);
  base->firstPlatform = first;
  engine::GameObject* branch = engine::GameObject::Create("mainBranch", root->transform());
  base->mainBranch = branch;
  base->m_Beginer_RightLeft = engine::GameObject::Create("Beginer_RightLeft");
  base->m_Beginer_RightLeft->SetActive(false);

  // The finish layer and the pools are handed over as template names, not objects. They are the
  // names RegisterTemplates() used, so a layer can be instantiated from them just as the first one
  // is above.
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
}

// Stands in for the camera until the camera controller's step adds its own.
// The camera the camera controller drives (the ball step puts it on).
void BuildCamera(GameScene& scene) { scene.camera = AddMainCamera(); }

// The order carries the dependencies: templates before the tower, which instantiates one, camera
// before themes, which parent to it, and themes before the tower, whose first layer takes their
// look.
std::vector<NamedSceneStep> TowerSteps() {
  return {{"templates", [](GameScene&) { RegisterTowerTemplates(); }},
          {"camera", BuildCamera},
          {"themes", BuildThemes},
          {"tower", BuildTower},
          {"ball", BuildBallStep},
          {"menu", BuildMenuStep}};
}

// The list is created on first use, so other code can add steps during static initialisation
// without finding it unbuilt.
std::vector<NamedSceneStep>& Steps() {
  static std::vector<NamedSceneStep> steps = TowerSteps();
  return steps;
}

}  // namespace

const std::vector<NamedSceneStep>& GameSceneSteps() { return Steps(); }

// A known name keeps its place in the order: a new "ball" step still runs between "tower" and
// "menu". An unknown name goes to the end, after "menu", and can use everything the earlier steps
// built.
void AddGameSceneStep(std::string name, SceneStep step) {
  for (NamedSceneStep& s : Steps()) {
    if (s.name == name) {
      s.step = std::move(step);
      return;
    }
  }
  Steps().push_back({std::move(name), std::move(step)});
}

// An unknown name changes nothing. Removing a step and adding it again moves it to the end, so
// replace it through AddGameSceneStep() when its position matters.
void RemoveGameSceneStep(const std::string& name) {
  std::erase_if(Steps(), [&name](const NamedSceneStep& s) { return s.name == name; });
}

void ResetGameSceneSteps() { Steps() = TowerSteps(); }

// Returns false without starting anything when no tower exists yet, so a caller can tell that the
// scene has not been built.
bool StartPlay() {
  tower::TowerController* base = tower::TowerController::Instance();
  if (!base) return false;
  base->hooks().GamePlay();
  return true;
}

// Runs once from RegisterGameScene() and again as the first default step of each build, so
// registering the same names repeatedly has to stay harmless.
void RegisterTowerTemplates() {
  LayerLibrary::Get().RegisterTemplates();
  RegisterPoleAndPickupTemplates();
}

// The steps share one record and run in list order. A step must not add or remove steps, since
// that would change the vector while this loop walks it.
GameScene BuildGameScene() {
  GameScene scene;
  for (const NamedSceneStep& s : Steps()) s.step(scene);
  return scene;
}

void RegisterGameScene() {
  RegisterTowerTemplates();
  // The components' frame timings go to the performance log.
  PerfMarks::start = [](const char* name) { PerformanceRecoder::SetStart(name); };
  // The cast drops the fraction: 4.9 ms is logged as 4, and anything under 1 ms as 0.
  PerfMarks::end = [](const char* name, double milliseconds) {
    PerformanceRecoder::SetEnd(name, static_cast<int64_t>(milliseconds));
  };
  engine::SceneManager::RegisterScene(kGameSceneName, [] { BuildGameScene(); });
}

std::string DescribeTower() {
  tower::TowerController* base = tower::TowerController::Instance();
  if (!base) return "no tower in the scene";
  const char* kinds[] = {"normal", "challenge", "dig"};
  // The range check guards the array index, so a level type outside 0 to 2 prints as "other".
  const char* kind = BaseProfile::gametype >= 0 && BaseProfile::gametype <= 2 ? kinds[BaseProfile::gametype] : "other";
  const Theme* theme = ChangeThemes::m_chooseTheme();
  const std::string look = theme ? theme->gameObject()->name() : std::string("none");
  char line[256];
  // A GameMode above 0 is itself the stage number and prints as it is, while currentLevel counts
  // from 0 and is raised by one: level 0 prints as "level 1". snprintf cuts a text longer than 255
  // characters and still ends it with a zero.
  if (BaseProfile::GameMode > 0) {
    std::snprintf(line, sizeof line, "hell stage %d, %zu layers, pole %zu segments cut at %.1f, theme %s",
                  BaseProfile::GameMode, base->platforms.size(), base->poleSegments().size(), base->poleClipHeight(),
                  look.c_str());
  } else {
    std::snprintf(line, sizeof line, "level %d (%s), %zu layers, pole %zu segments cut at %.1f, theme %s",
                  BaseProfile::currentLevel + 1, kind, base->platforms.size(), base->poleSegments().size(),
                  base->poleClipHeight(), look.c_str());
  }
  return line;
}

}  // namespace tower
