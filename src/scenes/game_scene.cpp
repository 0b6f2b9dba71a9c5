/*
 * Keeps the ordered list of named steps that builds the game scene and registers that build with
 * the scene manager. Each build walks the list as it stands at that moment and passes one
 * GameScene through it, so a step can use only what earlier steps stored there. Changes to the
 * list take effect from the next build.
 */
#include "scenes/game_scene.h"

#include <cstdint>
#include <utility>

#include "analytics/performance_recoder.h"
#include "ball/perf_marks.h"
#include "engine/scene/scene_manager.h"
#include "scenes/round_wiring.h"
#include "tower/tower_scene.h"

namespace ringfall::scenes {
namespace {

using ball::PerfMarks;

// The order matters: "themes" takes the camera, "ball" reads the camera, the colours and the tower
// controller, and "menu" returns early without a ball.
std::vector<NamedSceneStep> TowerSteps() {
  return {{"templates", [](GameScene&) { ringfall::tower::RegisterTowerTemplates(); }},
          {"camera", [](GameScene& scene) { scene.camera = ringfall::tower::BuildCamera(); }},
          {"themes",
           [](GameScene& scene) {
             const ringfall::tower::ThemeObjects made = ringfall::tower::BuildThemes(scene.camera);
             scene.colorScheme = made.colorScheme;
             scene.themes = made.themes;
             scene.colors = made.colors;
           }},
          {"tower",
           [](GameScene& scene) {
             const ringfall::tower::TowerObjects made = ringfall::tower::BuildTower();
             scene.tower = made.root;
             scene.base = made.controller;
           }},
          {"ball", BuildBallStep},
          {"menu", BuildMenuStep}};
}

std::vector<NamedSceneStep>& Steps() {
  static std::vector<NamedSceneStep> steps = TowerSteps();
  return steps;
}

}  // namespace

const std::vector<NamedSceneStep>& GameSceneSteps() { return Steps(); }

void AddGameSceneStep(std::string name, SceneStep step) {
  for (NamedSceneStep& s : Steps()) {
    // A known name keeps its place and only swaps its function, so a replaced "ball" still runs
    // before "menu".
    if (s.name == name) {
      s.step = std::move(step);
      return;
    }
  }
  Steps().push_back({std::move(name), std::move(step)});
}

void RemoveGameSceneStep(const std::string& name) {
  std::erase_if(Steps(), [&name](const NamedSceneStep& s) { return s.name == name; });
}

void ResetGameSceneSteps() { Steps() = TowerSteps(); }

GameScene BuildGameScene() {
  GameScene scene;
  // A step must not add or remove steps, since that can invalidate this loop's iterators.
  for (const NamedSceneStep& s : Steps()) s.step(scene);
  return scene;
}

void RegisterGameScene() {
  ringfall::tower::RegisterTowerTemplates();
  // The components' frame timings go to the performance log.
  PerfMarks::start = [](const char* name) { PerformanceRecoder::SetStart(name); };
  PerfMarks::end = [](const char* name, double milliseconds) {
    // The cast drops the fraction: 16.7 ms is passed on as 16.
    PerformanceRecoder::SetEnd(name, static_cast<int64_t>(milliseconds));
  };
  engine::SceneManager::RegisterScene(kGameSceneName, [] { BuildGameScene(); });
}

}  // namespace ringfall::scenes
