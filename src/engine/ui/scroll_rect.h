#pragma once
// ScrollRect: a list the player drags (the skin list, the hell stage list).
// Its content (a child of the viewport) moves with the pointer along the
// allowed axes, keeps moving after release with inertia, and is held to
// the viewport: Clamped stops at the edges, Elastic lets it be pulled past
// them and springs back. Positions run on unscaled time, so lists scroll
// while the game is paused. Presses on buttons inside still click unless a
// drag starts. Put a RectMask2D on the viewport to clip the rows.

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect>, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to this object's RectTransform
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Vector2 velocity;                 // reference pixels per second
  UiEvent<Vector2> onValueChanged;  // the normalized position

  // 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void StopMovement() { velocity = {}; }
  // Moves the content by `delta` reference pixels (the mouse wheel), kept
  // within its bounds; only along the axes it scrolls on.
  void ScrollBy(Vector2 delta);
  bool dragging() const { return dragging_; }

  void OnCloned(const CloneMap& map) override;
  void LateUpdate() override;
  void OnDisable() override;

  bool receivesPress() const override { return false; }
  bool wantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  RectTransform* View() const;
  bool PointerInView(Vector2 screen, Vector2& local) const;
  // Content and view boxes in the view's space; a content smaller than the
  // view counts as view sized, kept where its pivot says.
  bool ComputeBounds(Bounds& contentBounds, Bounds& viewBounds) const;
  // How far the content must move (with `delta` added) to be back in bounds.
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 lastPosition_;
  Vector2 lastNormalized_;
  bool haveNormalized_ = false;
};

}  // namespace engine
