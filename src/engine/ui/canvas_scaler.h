#pragma once
// CanvasScaler: how many screen pixels one reference pixel of a canvas is.
// With ScaleWithScreenSize the layout is made for `referenceResolution`
// (1080x1920) and scaled to the screen, matching its width (match 0), its
// height (match 1) or a blend in between (taken in log space, so a screen
// twice as wide and half as high with match 0.5 keeps scale 1), or, with
// Expand, by whichever side is shorter for the layout, so the whole
// reference box is always on screen and the canvas grows in the other
// direction. The scale follows the screen at every call: resizes apply at once.

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height (MatchWidthOrHeight)
  float scaleFactor = 1.0f;         // ConstantPixelSize only

  // Screen pixels per reference pixel; 1 (with a warning) on unusable settings.
  float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
