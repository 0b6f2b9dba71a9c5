#pragma once
// Where a native ad goes: an interface rectangle turned into the pixel box
// the ad platform lays the ad in. `screenPosition` is the rectangle's pivot in
// screen pixels (y up), taken as its centre; the size is in canvas units and
// `scaleFactor` turns it into pixels. top is measured from the screen's top
// edge. left is W - x - w/2: measured from the right edge, as the platform
// has always been given it; it agrees with the left edge for a rectangle
// centred horizontally, which is how the finish screen's ad area sits.
// A positive `bound` moves the top and left edges inwards by that many
// pixels and keeps the bottom and right edges.

#include "engine/math/vector3.h"

namespace ringfall::ads {

struct NativeAdArea {
  engine::Vector2 screenPosition;
  float width = 0.0f;
  float height = 0.0f;
  float scaleFactor = 1.0f;
};

struct NativeAdBox {
  int width = 0;
  int height = 0;
  int top = 0;
  int left = 0;
  bool offScreen = false;  // the position lies outside the screen
  bool operator==(const NativeAdBox&) const = default;
};

NativeAdBox NativeBoxFor(const NativeAdArea& area, int screenWidth, int screenHeight, int bound);

}  // namespace ringfall::ads
