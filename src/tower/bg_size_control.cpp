/*
 * Scales a background once at start, from the device's screen size.
 */
#include "tower/bg_size_control.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/scene/transform.h"

namespace ringfall::tower {

void BgSizeControl::Start() {
  const int width = engine::Device::screenWidth();
  const int height = engine::Device::screenHeight();
  if (width <= 0 || height <= 0) return;
  // A 1080 by 2400 screen has 2.22, above the default 2, and keeps its scale.
  if (originRate <= static_cast<float>(height) / static_cast<float>(width)) return;
  // Width 1440 gives 1.2 + 360 / 1080 * 0.5, about 1.37, and so does 720.
  const float s = 1.2f + std::fabs(static_cast<float>(width) - 1080.0f) / 1080.0f * 0.5f;
  transform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace ringfall::tower
