#pragma once
// CanvasFix: on an interface canvas, picks what its scaler matches when the
// object starts: the screen's height (1) on screens with height / width
// below 1.35 (wide ones), else its width (0).

#include "engine/scene/component.h"

namespace ringfall::tower {

class CanvasFix : public engine::Cloneable<CanvasFix> {
 public:
  void Start() override;
};

}  // namespace ringfall::tower
