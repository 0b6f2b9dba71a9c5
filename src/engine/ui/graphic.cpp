/*
 * Multiplies a graphic's colour by its tint and gives its object a layout box on waking.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  // An existing box is kept with its anchors and size.
  if (gameObject() && !rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
