#pragma once
// The walk over an interface tree that drawing and hit testing share: for
// every active object below a root canvas, in drawing order, where it is on
// screen, its box, the alpha and flags of its CanvasGroups and its clip.

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

struct UiNodeFrame {
  UiMatrix toScreen;  // the element's own space -> screen pixels (origin lower left, y up)
  UiRect rect;        // the element's box in its own space
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  UiRect clipRect;  // screen pixels, y up; only when clipped
  int clip = -1;    // clip index of the draw list being built, -1 when none
};

// The element's own space -> its parent's space.
UiMatrix LocalMatrix(const Transform& t, Vector2 pivotInParent);
// The frame of `child` inside its parent's frame (before its own groups and masks).
UiNodeFrame ChildFrame(const UiNodeFrame& parent, const Transform& child);
// The frame of the canvas object itself.
UiNodeFrame CanvasFrame(const Canvas& canvas);
// Folds the CanvasGroup and RectMask2D of `go` into `frame`; true when a mask opened a clip.
bool ApplyGroupAndMask(const GameObject& go, UiNodeFrame& frame);
// The frame of `go` under its root canvas; false when it is under none.
bool FrameOf(const GameObject& go, UiNodeFrame& out);
// The root canvas above (or at) `go`, nullptr when none.
Canvas* RootCanvasOf(const GameObject& go);

class UiWalk {
 public:
  // visit(GameObject&, const UiNodeFrame&) for every active object of the tree in
  // drawing order; onClip(const UiRect& screenClip) -> clip index, when a mask opens one.
  template <class Visitor, class OnClip>
  static void Canvas(engine::Canvas& canvas, Visitor&& visit, OnClip&& onClip) {
    Canvas(canvas, visit, onClip, [](const GameObject&) { return false; });
  }
  // As above, also going into switched-off children for which
  // alsoInactive(const GameObject&) holds (pictures that linger, for drawing).
  template <class Visitor, class OnClip, class AlsoInactive>
  static void Canvas(engine::Canvas& canvas, Visitor&& visit, OnClip&& onClip, AlsoInactive&& alsoInactive) {
    Node(*canvas.gameObject(), CanvasFrame(canvas), visit, onClip, alsoInactive);
  }

 private:
  template <class Visitor, class OnClip, class AlsoInactive>
  static void Node(GameObject& go, UiNodeFrame frame, Visitor& visit, OnClip& onClip, AlsoInactive& alsoInactive) {
    if (ApplyGroupAndMask(go, frame)) frame.clip = onClip(frame.clipRect);
    visit(go, frame);
    Transform* t = go.transform();
    const int n = t->childCount();
    for (int i = 0; i < n; ++i) {
      Transform* child = t->GetChild(i);
      GameObject* cgo = child->gameObject();
      if (cgo->isDestroying() || (!cgo->activeSelf() && !alsoInactive(*cgo))) continue;
      Node(*cgo, ChildFrame(frame, *child), visit, onClip, alsoInactive);
    }
  }
};

}  // namespace engine
