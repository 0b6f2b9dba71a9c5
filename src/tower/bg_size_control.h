#pragma once
// BgSizeControl: widens a background on screens taller than it was made for.
// When its object starts and `originRate` is greater than screen height /
// width, its scale becomes (s, s, 1) with s = 1.2 + |width - 1080| / 1080 * 0.5.

#include "engine/scene/component.h"

namespace ringfall::tower {

class BgSizeControl : public engine::Cloneable<BgSizeControl> {
 public:
  void Start() override;

  float originRate = 2.0f;  // height / width the background was made for (scene)
};

}  // namespace ringfall::tower
