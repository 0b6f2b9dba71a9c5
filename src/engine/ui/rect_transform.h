#pragma once
// RectTransform: the layout box of an interface object, in reference pixels.
// It sits beside the object's Transform and adds the anchors, pivot and size;
// the position is the Transform's localPosition (x, y), so position, scale and
// rotation tweens work on widgets as on any object.
//
// Layout: the anchors name a box inside the parent's rect (fractions from its
// lower left corner); the element's size is that box's size plus sizeDelta;
// its pivot sits at the point of the anchor box given by the pivot fractions,
// moved by anchoredPosition (= localPosition). With the default centred
// anchors and pivot, localPosition is the offset from the parent's centre.
// An object between two RectTransforms that has none counts as one that
// stretches over its parent.

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class RectTransform final : public Cloneable<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // The element's box in its own space (the pivot at the origin).
  UiRect rect() const;
  // The parent's box in the parent's own space (the canvas for a top object).
  UiRect parentRect() const;
  // Where the pivot sits in the parent's space.
  Vector2 PivotInParent(const UiRect& parent) const;
  UiRect RectIn(const UiRect& parent) const;
  Vector2 SizeIn(const UiRect& parent) const;

  // Anchors over the whole parent, no margins.
  void Stretch();
  // Sets the size with the anchors left as they are.
  void SetSize(Vector2 size);
  // Anchored at one point of the parent with a fixed size.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {});

  // The RectTransform of `go`, added when missing.
  static RectTransform* Of(GameObject& go);
};

}  // namespace engine
