#pragma once
// The tower's part of the game scene: its templates, the theme switcher with
// the palettes and the backgrounds under the camera, and the tower
// controller with its first layer and pools. The scene assembly
// (scenes/game_scene.h) runs these as steps and keeps what they return.

#include <string>

#include "engine/scene/game_object.h"

namespace ringfall::tower {

class ChangeThemes;

class ColorManager;

class TowerController;

// Registers the layer, pole and pickup templates (idempotent).
void RegisterTowerTemplates();

// The main camera the backgrounds hang under (the camera controller the
// ball's step adds drives it).
engine::GameObject* BuildCamera();

struct ThemeObjects {
  engine::GameObject* colorScheme = nullptr;  // "colorScheme": ChangeThemes and ColorManager
  ChangeThemes* themes = nullptr;
  ColorManager* colors = nullptr;
};
// Theme switcher, colour manager, the theme objects and the background
// parents under `camera` (none: at the root).
ThemeObjects BuildThemes(engine::GameObject* camera);

struct TowerObjects {
  engine::GameObject* root = nullptr;  // "Base": the turning tower
  TowerController* controller = nullptr;
};
// The tower controller at the tower's axis with its first layer, pole
// parent, pools, pickups and swipe hint.
TowerObjects BuildTower();

// Starts play on the home screen as the menu's tap does (UI.GamePlay);
// false when the scene has no tower.
bool StartPlay();

// "level 12 (normal), 23 layers, pole 9 segments cut at -331.5, theme 12" for
// the tower of the current scene, or a note that there is none.
std::string DescribeTower();

}  // namespace ringfall::tower
