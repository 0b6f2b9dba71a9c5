#pragma once
// Where level pickups go: the placement formula and the layer ranges of the
// random picks. n is the number of entries of TowerController.platforms.

#include <optional>

#include "engine/math/vector3.h"

namespace ringfall::tower {

// World position of a pickup at `angle` degrees over a layer at height
// `layerY`, with the ball at (bx, ., bz): (8 cos a - bx, y + 5, 8 sin a - bz),
// the angle turned to radians with pi as 3.1415927 in single precision.
engine::Vector3 PickupPosition(float angle, float layerY, float bx, float bz);
// The boost of levels 4 to 8: the angle-90 position with its z written as
// -8 - bz, as the level table's designers placed it.
engine::Vector3 FrontBoostPosition(float layerY, float bx, float bz);

// Inclusive layer index ranges; nothing when the tower is too short.
struct LayerRange {
  int first = 0;
  int last = 0;
};
// Row boosts: n * 5 / 100 to n * 85 / 100 - 1.
std::optional<LayerRange> RowBoostRange(int n);
// Level boost and flash: 6 to n - 7 (towers of 13 entries or more).
std::optional<LayerRange> DeepPickupRange(int n);
// Pumpkins: 2 to n - 3.
std::optional<LayerRange> PumpkinRange(int n);

// A uniform draw from the range, through the game's random source.
int DrawLayer(const LayerRange& range);
// A uniform angle from 0 to 360.
float DrawAngle();

}  // namespace ringfall::tower
