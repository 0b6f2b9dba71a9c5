#pragma once
// Builds a layer's objects from its pattern under the template root: one
// child per segment (tagged, turned to its start angle, with a RingSegment),
// one per decoration (tagged, standing on the plate top) and one per
// collectable piece (tagged "coin", "diamond" or "crown", with a trigger
// child of the same tag that the ball passes through).

#include "engine/scene/game_object.h"
#include "tower/layer_pattern.h"

namespace ringfall::tower {

void BuildLayer(engine::GameObject& root, const LayerPattern& pattern);

}  // namespace ringfall::tower
