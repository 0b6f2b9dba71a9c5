/*
 * Clamps the percentage on both reading and writing: a stored 500 reads as 200, and Set(10) stores
 * and returns 50.
 */
#include "profile/turn_sensitivity.h"

#include <algorithm>

#include "profile/stored_keys.h"

namespace ringfall::profile {

// A missing key reads as its own fallback, so the two defaults must agree.
static_assert(kTurnSensitivity.fallback() == TurnSensitivity::kDefaultPercent);

int TurnSensitivity::Clamp(int percent) { return std::clamp(percent, kMinPercent, kMaxPercent); }

int TurnSensitivity::Percent() { return Clamp(kTurnSensitivity.Get()); }

int TurnSensitivity::Set(int percent) {
  const int stored = Clamp(percent);
  kTurnSensitivity.Set(stored);
  return stored;
}

}  // namespace ringfall::profile
