#pragma once
// The materials of the game scene (assets, kept for the process): the
// reference materials the palettes recolour, the palette lists, the
// per-theme plate and pole materials, and the fixed looks of the finish
// layer, decorations and pickups. Renderers share them by pointer.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/material.h"

namespace ringfall::tower {

using MaterialPtr = std::shared_ptr<engine::Material>;

struct ThemeMaterials {
  MaterialPtr plate, city, deadly, pole;  // any may be null: the theme does not set it
  MaterialPtr background;
};

struct SceneMaterials {
  // Reference materials: what the scene's renderers draw with.
  MaterialPtr mcRef, platformRef, baseCylinderRef, badassRef, backgroundRef;
  MaterialPtr mcRefTransp, mcRefSuper, trailRef, trailGlobal;
  // Palette lists, one entry per palette index.
  std::vector<MaterialPtr> mcC, platform, baseCylinder, BadassRefList, background;
  std::array<ThemeMaterials, 15> themes;
  MaterialPtr finish, decoration, deadlyDecoration, piece, boost, flash, pumpkin;
};

const SceneMaterials& Materials();

}  // namespace ringfall::tower
