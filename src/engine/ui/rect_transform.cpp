/*
 * Turns anchors, pivot, sizeDelta and the Transform's position into boxes, worked out afresh on
 * each call. rect() asks parentRect() for the enclosing box, which asks the nearest laid-out
 * ancestor for its rect(), so the two climb until a root canvas or the top of the hierarchy.
 * SizeIn, PivotInParent and RectIn take the parent box as an argument and skip that climb.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Transform* t = transform();
  const Vector3 old = t->localPosition();
  t->SetLocalPosition({p.x, p.y, old.z});
}

Vector2 RectTransform::SizeIn(const UiRect& parent) const {
  // A parent 400 wide with anchors 0.25 to 0.75 and sizeDelta 20 gives 400 * 0.5 + 20 = 220; equal
  // anchors leave just sizeDelta.
  return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vector2 RectTransform::PivotInParent(const UiRect& parent) const {
  const float ax0 = parent.x + parent.width * anchorMin.x;
  const float ay0 = parent.y + parent.height * anchorMin.y;
  const float ax1 = parent.x + parent.width * anchorMax.x;
  const float ay1 = parent.y + parent.height * anchorMax.y;
  const Vector2 reference{ax0 + (ax1 - ax0) * pivot.x, ay0 + (ay1 - ay0) * pivot.y};
  return reference + anchoredPosition();
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vector2 size = SizeIn(parent);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::parentRect() const {
  // Walk up to the nearest layout box: a RectTransform, or the canvas.
  const Transform* t = transform()->parent();
  while (t) {
    GameObject* go = t->gameObject();
    if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) return rt->rect();
    t = t->parent();
  }
  return {};
}

UiRect RectTransform::rect() const {
  // A root canvas supplies its own box, so anchors and sizeDelta beside it have no effect here.
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
  return RectIn(parentRect());
}

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::SetSize(Vector2 size) {
  // Solves SizeIn for sizeDelta with the parent's present size; with anchors apart, a later parent
  // resize changes the result again.
  const UiRect parent = parentRect();
  sizeDelta = {size.x - parent.width * (anchorMax.x - anchorMin.x),
               size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

RectTransform* RectTransform::Of(GameObject& go) {
  if (RectTransform* rt = go.GetComponent<RectTransform>()) return rt;
  return go.AddComponent<RectTransform>();
}

}  // namespace engine
