#include "engine/ui/ui_frame.h"

#include <typeinfo>
#include <vector>

namespace engine {
namespace {

// The layout components are final, so an exact type test finds them; much
// cheaper than a dynamic_cast per component on every node of every frame.
template <class T>
const T* Exact(const GameObject& go) {
  for (const auto& c : go.components()) {
    const Component& component = *c;  // typeid of a named reference: no side effects to warn about
    if (typeid(component) == typeid(T)) return static_cast<const T*>(c.get());
  }
  return nullptr;
}

}  // namespace

UiMatrix LocalMatrix(const Transform& t, Vector2 pivotInParent) {
  // The images of the x and y axes under the local rotation, seen from the
  // front: a turn about z rotates the element, a turn about y narrows it.
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale();
  const Vector3 ax = q * Vector3{s.x, 0.0f, 0.0f};
  const Vector3 ay = q * Vector3{0.0f, s.y, 0.0f};
  return {ax.x, ax.y, ay.x, ay.y, pivotInParent.x, pivotInParent.y};
}

UiNodeFrame ChildFrame(const UiNodeFrame& parent, const Transform& child) {
  UiNodeFrame cf = parent;
  cf.clip = parent.clip;
  Vector2 pivot;
  if (const RectTransform* rt = Exact<RectTransform>(*child.gameObject())) {
    pivot = rt->PivotInParent(parent.rect);
    cf.rect = rt->RectIn(parent.rect);
  } else {
    // No layout box: stretched over the parent, moved by localPosition.
    const Vector3 p = child.localPosition();
    pivot = parent.rect.center() + Vector2{p.x, p.y};
    cf.rect = {-parent.rect.width * 0.5f, -parent.rect.height * 0.5f, parent.rect.width, parent.rect.height};
  }
  cf.toScreen = parent.toScreen * LocalMatrix(child, pivot);
  return cf;
}

UiNodeFrame CanvasFrame(const Canvas& canvas) {
  UiNodeFrame root;
  root.toScreen = canvas.CanvasToScreen();
  root.rect = canvas.rect();
  return root;
}

bool ApplyGroupAndMask(const GameObject& go, UiNodeFrame& frame) {
  if (const CanvasGroup* group = Exact<CanvasGroup>(go); group && group->enabled()) {
    const float a = std::isfinite(group->alpha) ? std::fmin(std::fmax(group->alpha, 0.0f), 1.0f) : 1.0f;
    if (group->ignoreParentGroups) {
      frame.alpha = a;
      frame.interactable = group->interactable;
      frame.blocksRaycasts = group->blocksRaycasts;
    } else {
      frame.alpha *= a;
      frame.interactable = frame.interactable && group->interactable;
      frame.blocksRaycasts = frame.blocksRaycasts && group->blocksRaycasts;
    }
  }
  if (const RectMask2D* mask = Exact<RectMask2D>(go); mask && mask->enabled()) {
    const UiRect box = TransformBounds(frame.toScreen, frame.rect);
    frame.clipRect = frame.clipped ? UiRect::Intersect(frame.clipRect, box) : box;
    frame.clipped = true;
    return true;
  }
  return false;
}

Canvas* RootCanvasOf(const GameObject& go) {
  Canvas* root = nullptr;
  for (const Transform* t = go.transform(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  return root;
}

bool FrameOf(const GameObject& go, UiNodeFrame& out) {
  Canvas* canvas = RootCanvasOf(go);
  if (!canvas) return false;
  static std::vector<const Transform*> chain;  // main thread; reused
  chain.clear();
  for (const Transform* t = go.transform(); t && t != canvas->transform(); t = t->parent()) chain.push_back(t);
  UiNodeFrame frame = CanvasFrame(*canvas);
  ApplyGroupAndMask(*canvas->gameObject(), frame);
  for (size_t i = chain.size(); i-- > 0;) {
    frame = ChildFrame(frame, *chain[i]);
    ApplyGroupAndMask(*chain[i]->gameObject(), frame);
  }
  out = frame;
  return true;
}

}  // namespace engine
