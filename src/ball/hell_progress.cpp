/*
 * Turns a layer index into whole percent: index 5 of 11 layers gives 500 / 10 = 50.
 */
#include "ball/hell_progress.h"

namespace ball {

int HellPercent(int index, int layerCount) {
  if (layerCount <= 1) return 0;
  const long long percent = static_cast<long long>(index) * 100 / (layerCount - 1);
  if (percent < 0) return 1;
  if (percent >= 100) return 100;
  return static_cast<int>(percent);
}

}  // namespace ball
