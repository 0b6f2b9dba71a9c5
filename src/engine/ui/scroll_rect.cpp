/*
 * Moves a content rect inside a view rect by drag, wheel step, inertia and spring. All limits rest
 * on ComputeBounds, which puts both boxes in the view's space, and on Offset, which turns them
 * into the correction that brings the content back. The drag handlers place the content directly,
 * while LateUpdate moves it once released, samples the speed during a drag and reports changes of
 * the normalized position. Position changes pass through SetContentPosition, which holds the
 * locked axes still.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// How far a pull past the edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // The result approaches viewSize but does not reach it. A pull of 100 in a view of 500 gives 1 -
  // 1/1.11, about 0.099, so roughly 49.5 shows.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
         Mathf::Sign(overStretching);
}

// A critically damped spring towards `target` (no overshoot).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Both comparisons agree when the step has passed the target from either side; the value is then
  // pinned there and the speed dropped, so it cannot swing back.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::OnCloned(const CloneMap& map) {
  content = map.Map(content.get());
  viewport = map.Map(viewport.get());
}

// Returns false when there is no view or content, or when a needed frame or inverse matrix cannot
// be had; callers must not use the boxes then.
bool ScrollRect::ComputeBounds(Bounds& c, Bounds& v) const {
  const RectTransform* view = View();
  const RectTransform* ct = content.get();
  if (!view || !ct) return false;
  const UiRect vr = view->rect();
  v.min = {vr.x, vr.y};
  v.max = {vr.xMax(), vr.yMax()};
  // A direct child needs only its pivot, rect and scale. Deeper nesting goes through screen space
  // and back into the view's space.
  if (ct->transform()->parent() == view->transform()) {
    const Vector2 pivot = ct->PivotInParent(vr);
    const UiRect r = ct->RectIn(vr);
    const Vector3 s = ct->transform()->localScale();
    const Vector2 a = pivot + Vector2{r.x * s.x, r.y * s.y};
    const Vector2 b = pivot + Vector2{r.xMax() * s.x, r.yMax() * s.y};
    // A negative scale swaps the corners, so min and max are sorted again.
    c.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    c.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
  } else {
    UiNodeFrame vf, cf;
    UiMatrix inv;
    if (!FrameOf(*view->gameObject(), vf) || !FrameOf(*ct->gameObject(), cf) || !vf.toScreen.Invert(inv)) return false;
    const UiRect box = TransformBounds(inv * cf.toScreen, cf.rect);
    c.min = {box.x, box.y};
    c.max = {box.xMax(), box.yMax()};
  }
  for (int a = 0; a < 2; ++a) {
    const float size = Axis(c.max, a) - Axis(c.min, a);
    const float viewSize = Axis(v.max, a) - Axis(v.min, a);
    // Content of 300 in a view of 500 with pivot 1 has an excess of 200: min drops by 200 and max
    // stays, so the padded box keeps the content against the top or right edge.
    if (size < viewSize) {
      const float excess = viewSize - size;
      const float pivot = Axis(ct->pivot, a);
      Axis(c.min, a) -= excess * pivot;
      Axis(c.max, a) += excess * (1.0f - pivot);
    }
  }
  return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds c, v;
  if (!ComputeBounds(c, v)) return offset;
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    // With a view of 0..500 and content of -300..500, a delta of +400 puts the content's min at
    // 100, so minOffset is -100 and the content must go back by 100. The 0.001 tolerance keeps
    // rounding noise from counting as out of bounds.
    const float minOffset = Axis(v.min, a) - (Axis(c.min, a) + Axis(delta, a));
    const float maxOffset = Axis(v.max, a) - (Axis(c.max, a) + Axis(delta, a));
    if (minOffset < -0.001f) {
      Axis(offset, a) = minOffset;
    } else if (maxOffset > 0.001f) {
      Axis(offset, a) = maxOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* ct = content.get();
  if (!ct) return;
  const Vector2 old = ct->anchoredPosition();
  if (!horizontal) p.x = old.x;
  if (!vertical) p.y = old.y;
  if (p == old) return;
  ct->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds c, v;
  if (!ComputeBounds(c, v)) return {};
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    const float room = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
    // Without room to scroll the division is meaningless, so the answer is 1 if the content sits
    // below or left of the view's min edge and 0 otherwise.
    if (room <= 0.001f) {
      Axis(out, a) = Axis(v.min, a) > Axis(c.min, a) + 0.001f ? 1.0f : 0.0f;
    } else {
      Axis(out, a) = (Axis(v.min, a) - Axis(c.min, a)) / room;
    }
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  Bounds c, v;
  RectTransform* ct = content.get();
  if (!ct || !ComputeBounds(c, v)) return;
  Vector2 pos = ct->anchoredPosition();
  for (int a = 0; a < 2; ++a) {
    const float t = std::isfinite(Axis(p, a)) ? Axis(p, a) : 0.0f;
    const float room = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
    // With 800 of content in a view of 500 the room is 300, so t = 0.5 wants the content's min
    // edge 150 below the view's. The position then shifts by the difference between wanted and
    // current edge, which works for any pivot or anchor.
    const float wantedMin = Axis(v.min, a) - t * std::max(room, 0.0f);
    Axis(pos, a) += wantedMin - Axis(c.min, a);
  }
  SetContentPosition(pos);
  velocity = {};
}

bool ScrollRect::PointerInView(Vector2 screen, Vector2& local) const {
  const RectTransform* view = View();
  UiNodeFrame frame;
  UiMatrix inv;
  // Fails when the view's matrix cannot be inverted; `local` is left unwritten then.
  if (!view || !FrameOf(*view->gameObject(), frame) || !frame.toScreen.Invert(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // From where the press began, so the list follows the finger exactly
  // (the drag threshold is not lost).
  Vector2 local;
  if (!PointerInView(e.pressPosition, local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!PointerInView(e.position, local)) return;
  // Computed from the stored start points instead of the previous frame, so corrections and
  // rounding do not pile up during a drag.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = Offset(position - content->anchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    Bounds c, v;
    if (ComputeBounds(c, v)) {
      // The position is at the edge by now, and offset points back inside, so subtracting the
      // damped amount shows part of the pull beyond the edge.
      if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.max.x - v.min.x);
      if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.max.y - v.min.y);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

// The order matters: move the content, sample the drag speed against lastPosition_, store the new
// position, then report. With a zero dt only the last two happen, which also avoids dividing by
// zero.
void ScrollRect::LateUpdate() {
  RectTransform* ct = content.get();
  if (!ct) return;
  const float dt = Time::unscaledDeltaTime;
  if (dt > 0.0f) {
    const Vector2 offset = Offset({});
    if (!dragging_ && (!(offset == Vector2::zero()) || !(velocity == Vector2::zero()))) {
      Vector2 position = ct->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
          Axis(velocity, a) = 0.0f;
          continue;
        }
        float& speed = Axis(velocity, a);
        // Out of bounds, the spring takes over from inertia on that axis and carries on with the
        // same speed value.
        if (movementType == MovementType::Elastic && Axis(offset, a) != 0.0f) {
          Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity, dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
          // of 1000 is 135 after one second. Speeds under 1 are cut to zero so the motion ends.
          speed *= std::pow(Mathf::Clamp01(decelerationRate), dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
          Axis(position, a) += speed * dt;
        } else {
          speed = 0.0f;
        }
      }
      if (movementType == MovementType::Clamped) {
        // Checks the proposed position before it is applied, and stops the axis that hit an edge.
        const Vector2 back = Offset(position - ct->anchoredPosition());
        position = position + back;
        if (back.x != 0.0f) velocity.x = 0.0f;
        if (back.y != 0.0f) velocity.y = 0.0f;
      }
      SetContentPosition(position);
    }
    if (dragging_ && inertia) {
      // Blends the measured speed in gradually (k is 0.2 at a dt of 0.02), so a single jerky frame
      // does not decide the speed at release.
      const Vector2 now = (ct->anchoredPosition() - lastPosition_) / dt;
      const float k = Mathf::Clamp01(dt * 10.0f);
      velocity = velocity + (now - velocity) * k;
    }
  }
  lastPosition_ = ct->anchoredPosition();
  const Vector2 n = normalizedPosition();
  // The first pass only records the position; listeners hear of later changes.
  if (!haveNormalized_ || !(n == lastNormalized_)) {
    const bool first = !haveNormalized_;
    haveNormalized_ = true;
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(n);
  }
}

void ScrollRect::ScrollBy(Vector2 delta) {
  // Ignored during a drag, since the next OnDrag would overwrite the position from its own start
  // point.
  if (!content || dragging_) return;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  StopMovement();
  // With 30 left to scroll and a delta of 50, Offset gives -20 and the content moves 30.
  SetContentPosition(content->anchoredPosition() + delta + Offset(delta));
}

}  // namespace engine
