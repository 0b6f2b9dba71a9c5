#pragma once
// Image: a sprite (by name; the renderer resolves it) or, without one, a
// plain coloured rect, optionally filled only in part: horizontally,
// vertically or radially (a clock sweep) by fillAmount in [0, 1].

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
 public:
  std::string sprite;  // empty: a plain rect in `color`
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; NaN counts as 0 (with a warning).
  void SetFillAmount(float amount);

  void Paint(UiPainter& painter, const UiNodeFrame& frame) const override;

 private:
  float fillAmount_ = 1.0f;
};

// A panel is an image used as a backdrop; a separate type so panels can be
// found by type.
class Panel : public Cloneable<Panel, Image> {};

}  // namespace engine
