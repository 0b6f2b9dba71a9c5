#pragma once
// RectMask2D: clips the drawing and the hit testing of everything below its
// object to its rect (the screen box around it). Put it on a scroll list's
// viewport so the rows outside it are cut off and cannot be clicked.

#include "engine/scene/component.h"

namespace engine {

class RectMask2D final : public Cloneable<RectMask2D> {};

}  // namespace engine
