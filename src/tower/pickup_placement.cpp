/*
 * Computes where pickups sit around the tower and which layers may carry them. A caller takes a
 * range for the tower's entry count, checks that it exists, and draws a layer from it.
 */
#include "tower/pickup_placement.h"

#include <cmath>

#include "engine/core/random.h"

namespace ringfall::tower {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadius = 8.0f;

std::optional<LayerRange> Range(int first, int last) {
  if (last < first) return std::nullopt;
  return LayerRange{first, last};
}

}  // namespace

engine::Vector3 PickupPosition(float angle, float layerY, float bx, float bz) {
  const float a = angle * kPi / 180.0f;
  return {kRadius * std::cos(a) - bx, layerY + 5.0f, kRadius * std::sin(a) - bz};
}

// Same x as PickupPosition at 90 degrees, but z has the opposite sign: with bz = -4 it is -4, not
// 12.
engine::Vector3 FrontBoostPosition(float layerY, float bx, float bz) {
  const float a = 90.0f * kPi / 180.0f;
  return {kRadius * std::cos(a) - bx, layerY + 5.0f, -kRadius - bz};
}

// 100 entries give layers 5 to 84; 1 entry gives 0 to -1, so nothing.
std::optional<LayerRange> RowBoostRange(int n) { return Range(n * 5 / 100, n * 85 / 100 - 1); }
std::optional<LayerRange> DeepPickupRange(int n) { return Range(6, n - 7); }
std::optional<LayerRange> PumpkinRange(int n) { return Range(2, n - 3); }

// The + 1 keeps range.last among the possible results.
int DrawLayer(const LayerRange& range) { return engine::Random::Range(range.first, range.last + 1); }
float DrawAngle() { return engine::Random::Range(0.0f, 360.0f); }

}  // namespace ringfall::tower
