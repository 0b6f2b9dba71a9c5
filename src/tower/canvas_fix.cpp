/*
 * Chooses once, at start, which screen side an interface canvas scales by.
 */
#include "tower/canvas_fix.h"

#include "engine/device/device.h"
#include "engine/ui/canvas_scaler.h"

namespace ringfall::tower {

void CanvasFix::Start() {
  engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
  const int width = engine::Device::screenWidth();
  const int height = engine::Device::screenHeight();
  if (!scaler || width <= 0 || height <= 0) return;
  // 1536 by 2048 gives 1.33 and matches height; 1080 by 1920 gives 1.78 and matches width.
  scaler->matchWidthOrHeight = static_cast<float>(height) / static_cast<float>(width) < 1.35f ? 1.0f : 0.0f;
}

}  // namespace ringfall::tower
