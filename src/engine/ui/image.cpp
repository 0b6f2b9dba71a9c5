/*
 * Holds the fill amount within [0, 1] and passes sprite, colour and fill to the painter.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_painter.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::Warning("Image::SetFillAmount: not a number, using 0");
    amount = 0.0f;
  }
  fillAmount_ = Mathf::Clamp01(amount);
}

void Image::Paint(UiPainter& painter, const UiNodeFrame& frame) const {
  // The amount matters only with a fill method; without one, 0 still paints the whole rect.
  if (fillMethod != FillMethod::None && fillAmount_ <= 0.0f) return;
  painter.AddImage(frame, frame.rect, sprite, drawColor(), fillMethod, fillOrigin, fillClockwise, fillAmount_);
}

}  // namespace engine
