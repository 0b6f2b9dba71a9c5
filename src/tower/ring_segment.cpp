/*
 * Tests angles against the arc with wrap-around: start 350, span 20 covers 5.
 */
#include "tower/ring_segment.h"

#include "engine/math/mathf.h"

bool RingSegment::Covers(float layerAngle) const {
  return engine::Mathf::Repeat360(layerAngle - startAngle) < span || span >= 360.0f;
}
