#pragma once
// The stamina regeneration rule: one unit per `period` seconds of wall-clock
// time up to the cap, counted from the stored time of the last step. Pure
// arithmetic on the values passed in; the StaminaCountdown component feeds it from
// the profile and the preferences store each frame.

#include <cstdint>
#include <string>

namespace ringfall::menus {

// The period used when the variable table gives one of 0 or less.
inline constexpr int kDefaultRespiritTime = 300;

struct StaminaStep {
  bool belowCap = false;  // the clock runs (else it stops: "MAX")
  int grant = 0;          // units due now, at most the cap
  std::string label;      // "mm:ss" left in the current interval, or "MAX"
};

// `passed` is the whole seconds since the last step; a negative value (a
// clock set back) counts as 0. A period of 0 or less is replaced by the
// default, so nothing divides by zero; the grant never exceeds the cap.
StaminaStep ComputeStaminaStep(int balance, int cap, int period, int64_t passed);

// "{0:D2}:{1:D2}": at least two digits each, no sign.
std::string FormatMinutesSeconds(int64_t remainSeconds);

}  // namespace ringfall::menus
