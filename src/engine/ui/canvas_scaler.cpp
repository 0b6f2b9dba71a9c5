/*
 * Turns a screen size into a single scale factor, from the component's fields alone and without
 * keeping state. Settings that would give a useless scale fall back to 1, so the result can serve
 * as a divisor.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    RF_FAIL_COND_V_MSG(!std::isfinite(scaleFactor) || scaleFactor <= 0.0f, 1.0f,
                       "CanvasScaler: scale factor must be positive; using 1");
    return scaleFactor;
  }
  RF_FAIL_COND_V_MSG(!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) ||
                         !std::isfinite(referenceResolution.x) || !std::isfinite(referenceResolution.y),
                     1.0f, "CanvasScaler: reference resolution must be positive; using scale 1");
  // Nothing is logged here; a zero size would otherwise reach log2 as 0.
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(static_cast<float>(screenWidth) / referenceResolution.x,
                    static_cast<float>(screenHeight) / referenceResolution.y);
  }
  const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
  const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  // With the 1080x1920 reference, a 2160x1920 screen has logs 1 and 0; match 0.5 gives 2^0.5,
  // about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
