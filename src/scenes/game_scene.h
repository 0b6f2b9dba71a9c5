#pragma once
// The game scene: built in code from the data under assets/Resources. The
// builder runs a list of named steps in order; each step adds its objects
// and may read what earlier steps made through GameScene. The first steps
// are "templates", "camera", "themes", "tower" (the tower's own builders,
// tower/tower_scene.h), "ball" (the ball, its screens and the camera
// controller) and "menu"; later parts append theirs with AddGameSceneStep
// (the ads' "ads", the boot scene's "ball start").

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace ringfall::tower {
class TowerController;
}  // namespace ringfall::tower
namespace ringfall::tower {
class ChangeThemes;
}  // namespace ringfall::tower
namespace ringfall::tower {
class ColorManager;
}  // namespace ringfall::tower
namespace ringfall::round {
class BallController;
}  // namespace ringfall::round
namespace ringfall::menus {
class MenuRouter;
}  // namespace ringfall::menus

namespace ringfall::scenes {

inline constexpr const char* kGameSceneName = "Game";

// What the steps have made so far.
struct GameScene {
  engine::GameObject* colorScheme = nullptr;  // "colorScheme": ChangeThemes and ringfall::tower::ColorManager
  ringfall::tower::ChangeThemes* themes = nullptr;
  ringfall::tower::ColorManager* colors = nullptr;
  engine::GameObject* tower = nullptr;  // "Base": the turning tower
  ringfall::tower::TowerController* base = nullptr;
  engine::GameObject* camera = nullptr;  // "Main Camera"
  ringfall::round::BallController* ball = nullptr;
  ringfall::menus::MenuRouter* menu = nullptr;  // the menu controller, once the "menu" step ran
};

using SceneStep = std::function<void(GameScene& scene)>;

struct NamedSceneStep {
  std::string name;
  SceneStep step;
};

// The steps, in order. A step added under an existing name replaces it.
const std::vector<NamedSceneStep>& GameSceneSteps();
void AddGameSceneStep(std::string name, SceneStep step);
// Leaves a step out (tests of the tower without a ball).
void RemoveGameSceneStep(const std::string& name);
// Back to the tower's own steps (tests).
void ResetGameSceneSteps();

// Registers the scene "Game" and the templates it uses.
void RegisterGameScene();
// Runs the steps (the scene builder itself); returns what they made.
GameScene BuildGameScene();

}  // namespace ringfall::scenes
