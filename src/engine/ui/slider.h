#pragma once
// Slider: a value between minValue and maxValue that the player drags. The
// fill rect stretches from the start to the value and the handle sits at the
// value (both placed by their anchors inside their parent, the slider's
// track). A press on the track jumps to that point and the drag follows.

#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Cloneable<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range with max < min is swapped; the value is kept inside.
  void SetRange(float minValue, float maxValue);
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnCloned(const CloneMap& map) override;

  bool wantsDrag() const override { return true; }
  bool dragsAtPress() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(Vector2 screen);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
