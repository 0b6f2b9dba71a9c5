/*
 * Computes drag from tower depth and from time since the last contact, which lowers it.
 */
#include "ball/drag_curve.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace ball {

float LayerProgress(int index, int layerCount) {
  if (layerCount <= 1) return 0.0f;
  return engine::Mathf::Clamp01(static_cast<float>(index) / static_cast<float>(layerCount - 1));
}

float LayerDrag(float startDrag, float finalDrag, float progress) {
  return engine::Mathf::Lerp(startDrag, finalDrag, progress);
}

float FallReduction(float dropTime) { return engine::Mathf::Lerp(0.1f, 1.68f, dropTime / 1.98f); }

// After 0.99 s the reduction is 0.89, so 2.2 becomes 1.31. Negative drag would accelerate the
// ball.
float FallingDrag(float layerDrag, float dropTime) { return std::max(0.0f, layerDrag - FallReduction(dropTime)); }

}  // namespace ball
