#pragma once
// Colour sets of the preview scene: background gradient, safe, deadly and
// finish segments, pole, ball; one of them is see-through glass.

#include "engine/math/color.h"

namespace ringfall::app {

struct PreviewLook {
  engine::Color backgroundTop;
  engine::Color backgroundBottom;
  engine::Color safe;
  engine::Color deadly;
  engine::Color finish;
  engine::Color pole;
  engine::Color ball;
  engine::Color ambient;
  bool glass = false;
};

// Looks cycle with `index`; index 1 is the glass one.
PreviewLook PreviewLookFor(int index);
inline constexpr int kPreviewLookCount = 4;

}  // namespace ringfall::app
