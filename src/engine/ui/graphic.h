#pragma once
// Graphic: the base of everything an interface draws (images, panels, texts).
// It has a colour, may be a raycast target (hit testing finds the topmost one
// under the pointer) and gets a RectTransform on Awake when its object has
// none. The drawn colour is `color` times the tint a Selectable sets, with the
// alpha of enclosing CanvasGroups multiplied in.

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class RectTransform;
class UiPainter;
struct UiNodeFrame;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Set by Selectable colour transitions; white when nothing tints.
  Color tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // color x tint, per channel.
  Color drawColor() const;

  RectTransform* rectTransform() const;

  // Appends this graphic's drawing for the element placed by `frame`.
  virtual void Paint(UiPainter& painter, const UiNodeFrame& frame) const = 0;
  // Whether `local` (a point in the element's own space, inside its rect) hits.
  virtual bool HitsLocal(Vector2 local, const UiRect& rect) const { return rect.Contains(local); }

  void Awake() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
