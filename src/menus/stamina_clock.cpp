/*
 * Turns elapsed seconds into stamina units due and a countdown label, without touching any stored
 * state.
 */
#include "menus/stamina_clock.h"

#include <algorithm>
#include <cstdio>

namespace ringfall::menus {

std::string FormatMinutesSeconds(int64_t remainSeconds) {
  const long long minutes = std::max<int64_t>(0, remainSeconds / 60);
  const long long seconds = std::max<int64_t>(0, remainSeconds % 60);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
  return buffer;
}

StaminaStep ComputeStaminaStep(int balance, int cap, int period, int64_t passed) {
  StaminaStep step;
  if (balance >= cap) {
    step.label = "MAX";
    return step;
  }
  step.belowCap = true;
  const int64_t r = period > 0 ? period : kDefaultRespiritTime;
  const int64_t elapsed = std::max<int64_t>(0, passed);
  // Strictly greater: with a period of 300, 300 seconds grant nothing yet and 650 grant 2. Past
  // the period the remainder is negative, which the formatter shows as "00:00".
  if (elapsed > r) {
    const int64_t due = elapsed / r;
    step.grant = static_cast<int>(std::min<int64_t>(due, std::max(cap, 0)));
  }
  step.label = FormatMinutesSeconds(r - elapsed);
  return step;
}

}  // namespace ringfall::menus
