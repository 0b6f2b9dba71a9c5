#pragma once
// Pieces of the game scene that are content rather than behaviour: the pole
// and pickup templates, the theme objects' settings, the palettes of the
// colour manager, the tower's physics body, backdrops and the placeholder
// camera.

#include <memory>

#include "engine/scene/game_object.h"

namespace engine {
class Light;
struct Material;
}  // namespace engine

namespace ringfall::tower {

class Theme;

class ColorManager;

inline constexpr const char* kPoleTemplate = "UnitGeom";
inline constexpr const char* kBoostTemplate = "Pickups/Boost";
inline constexpr const char* kFlashTemplate = "Pickups/Flash";
inline constexpr const char* kPumpkinTemplate = "Pickups/pumpin";

// "UnitGeom", "Pickups/Boost", "Pickups/Flash", "Pickups/pumpin", and the
// themes' "Backgrounds/<name>" and "Effects/<name>".
void RegisterPoleAndPickupTemplates();

// Theme `index` of the catalogue, its materials and templates.
void MakeTheme(Theme& theme, int index);
void SetUpPalettes(ColorManager& colors);
// One kinematic body for the whole tower: every segment collider under it
// joins it as one compound.
void AddTowerBody(engine::GameObject& tower);
// A full-view quad behind the scene, under `parent`.
void AddBackdrop(engine::GameObject& parent, std::shared_ptr<engine::Material> material);
// The scene's light; themes tint it (the renderer has no ambient term).
engine::Light* AddSceneLight();
// "Main Camera", looking at the ball over the top layer.
engine::GameObject* AddMainCamera();

}  // namespace ringfall::tower
