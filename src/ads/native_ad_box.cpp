/*
 * Turns an interface rectangle, given by its centre and size, into an integer pixel box,
 * saturating instead of overflowing.
 */
#include "ads/native_ad_box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ringfall::ads {
namespace {

// floor() into an int without overflow for absurd inputs.
int FloorToInt(double v) {
  // Casting NaN, an infinity or a value beyond int's range is undefined behaviour, so these are
  // caught first.
  if (!std::isfinite(v)) return 0;
  const double f = std::floor(v);
  if (f >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (f <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

}  // namespace

// On a 1080x1920 screen, a 600x300 area at (540, 400) with scale 1.5 gives w 900, h 450, top
// 1920-400-225 = 1295 and left 1080-540-450 = 90. A bound of 10 makes that 890x440 at top 1305,
// left 100.
NativeAdBox NativeBoxFor(const NativeAdArea& area, int screenWidth, int screenHeight, int bound) {
  const double widthPx = screenWidth;
  const double heightPx = screenHeight;
  const double px = area.screenPosition.x;
  const double py = area.screenPosition.y;
  NativeAdBox box;
  box.offScreen = std::fabs(px) > widthPx || std::fabs(py) > heightPx;
  const int w = FloorToInt(static_cast<double>(area.width) * area.scaleFactor);
  const int h = FloorToInt(static_cast<double>(area.height) * area.scaleFactor);
  const int top = FloorToInt(heightPx - py - static_cast<double>(h / 2));
  const int left = FloorToInt(widthPx - px - static_cast<double>(w / 2));
  // Widened to 64 bits because a saturated int plus or minus bound could overflow.
  const int64_t b = bound;
  auto clampInt = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  box.width = clampInt(static_cast<int64_t>(w) - b);
  box.height = clampInt(static_cast<int64_t>(h) - b);
  box.top = clampInt(static_cast<int64_t>(top) + b);
  box.left = clampInt(static_cast<int64_t>(left) + b);
  return box;
}

}  // namespace ringfall::ads
