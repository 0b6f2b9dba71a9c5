#pragma once
// Canvas: the root of an interface tree drawn over the scene, covering the
// whole screen. Its size in reference pixels is the screen size divided by
// the scale of the CanvasScaler on the same object (1 without one); its
// origin is the screen centre, y up. Canvases draw in order of sortingOrder
// (then creation), each tree depth first in sibling order, so later siblings
// draw over earlier ones. A Canvas under another canvas is an ordinary node.

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas : public Cloneable<Canvas> {
 public:
  ~Canvas() override;

  int sortingOrder = 0;

  // Screen pixels per reference pixel at the current screen size.
  float scaleFactor() const;
  // The canvas box in reference pixels, centred on the origin.
  UiRect rect() const;
  bool isRootCanvas() const;

  // Reference pixels (canvas space) <-> screen pixels (origin lower left, y up).
  UiMatrix CanvasToScreen() const;
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvas) const { return CanvasToScreen().Apply(canvas); }

  // Root canvases that are active and enabled, in drawing order.
  static void ActiveRootCanvases(std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t order_ = 0;
};

}  // namespace engine
