#pragma once
// RingSegment: the arc a layer segment covers, in its layer's frame. The
// segment object is turned by `startAngle` about the vertical axis and its
// plate mesh runs from 0 to `span`, so the arc is [startAngle, startAngle +
// span). The ball's contacts read the segment's tag; the autoplay bot and
// the tests read the arc.

#include "engine/scene/component.h"

namespace ringfall::tower {

class RingSegment : public engine::Cloneable<RingSegment> {
 public:
  RingSegment() = default;
  RingSegment(float start, float arc) : startAngle(start), span(arc) {}

  // Whether the layer-frame angle (degrees, any value) lies on the arc.
  bool Covers(float layerAngle) const;

  float startAngle = 0.0f;
  float span = 0.0f;
};

}  // namespace ringfall::tower
