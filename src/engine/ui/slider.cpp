/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and handle. Value
 * changes, whether from code, a new range or the pointer, go through Set, which cleans the number,
 * stores it, updates the rects and then notifies. Pointer positions are first turned into a
 * fraction of the track.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_frame.h"

namespace engine {

float Slider::Clean(float v) const {
  // Comparisons with NaN are false, so clamping cannot be relied on to remove it; it is replaced
  // first.
  if (std::isnan(v)) v = min_;
  v = Mathf::Clamp(v, min_, max_);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::SetRange(float minValue, float maxValue) {
  // A range with a non-finite end is ignored, and the old range and value stay.
  if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
  if (maxValue < minValue) std::swap(minValue, maxValue);
  min_ = minValue;
  max_ = maxValue;
  // Brings the current value into the new range and reports it if it moved: value 1 under a new
  // range of 2 to 5 becomes 2 and listeners are told.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  const float clean = Clean(v);
  const bool changed = clean != value_;
  value_ = clean;
  // Runs even when the value is unchanged, because a new range alone moves the fraction. Listeners
  // come last, so they find the value stored and the rects placed.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range reads as 0 instead of dividing by zero.
  if (max_ - min_ <= 0.0f) return 0.0f;
  return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  fillRect = map.Map(fillRect.get());
  handleRect = map.Map(handleRect.get());
}

// Only anchors are written: the cross axis spans the whole parent and the main axis carries the
// fraction. For value 3 in 0 to 10, t is 0.3; the fill covers 0 to 0.3, or 0.7 to 1 when reversed,
// with the handle at 0.7.
void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  auto set = [](Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.get()) {
    set(fill->anchorMin, 1 - axis, 0.0f);
    set(fill->anchorMax, 1 - axis, 1.0f);
    set(fill->anchorMin, axis, reversed ? 1.0f - t : 0.0f);
    set(fill->anchorMax, axis, reversed ? 1.0f : t);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - t : t;
    set(handle->anchorMin, 1 - axis, 0.0f);
    set(handle->anchorMax, 1 - axis, 1.0f);
    set(handle->anchorMin, axis, at);
    set(handle->anchorMax, axis, at);
  }
}

void Slider::FollowPointer(Vector2 screen) {
  // The track is the parent of the fill or handle, else the slider itself.
  const RectTransform* moving = fillRect ? fillRect.get() : handleRect.get();
  const GameObject* track = gameObject();
  if (moving && moving->transform()->parent()) track = moving->transform()->parent()->gameObject();
  UiNodeFrame frame;
  UiMatrix inverse;
  // Without a frame or an invertible matrix the pointer cannot be placed on the track, so the
  // value stays as it is.
  if (!FrameOf(*track, frame) || !frame.toScreen.Invert(inverse)) return;
  const Vector2 local = inverse.Apply(screen);
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float extent = vertical ? frame.rect.height : frame.rect.width;
  if (extent <= 0.0f) return;
  // Measured from the rect's lower edge on the axis: with x -100, width 200 and a local x of 50, t
  // is 150 / 200 = 0.75, or 0.25 when reversed. Points beyond the track are clamped by
  // SetNormalizedValue.
  float t = vertical ? (local.y - frame.rect.y) / extent : (local.x - frame.rect.x) / extent;
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnBeginDrag(const PointerEventData& e) {
  if (IsActive() && IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  // Tested on each drag event, so a slider disabled in mid-drag stops following.
  if (IsActive() && IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
