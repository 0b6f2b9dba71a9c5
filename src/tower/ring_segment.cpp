/*
 * Tests whether an angle lies on a segment's arc.
 */
#include "tower/ring_segment.h"

#include "engine/math/mathf.h"

namespace ringfall::tower {

bool RingSegment::Covers(float layerAngle) const {
  // Wrapping the difference handles arcs across 0: start 350, span 20, angle 5 gives 15, which is
  // covered.
  return engine::Mathf::Repeat360(layerAngle - startAngle) < span || span >= 360.0f;
}

}  // namespace ringfall::tower
