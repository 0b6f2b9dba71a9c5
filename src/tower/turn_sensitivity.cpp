/*
 * Keeps the turn sensitivity as a percentage, clamped on reading as well as on writing, so callers
 * get a value within the limits whatever was stored.
 */
#include "tower/turn_sensitivity.h"

#include <algorithm>
#include "profile/stored_keys.h"

namespace tower {

// An unset key must read as the default declared here; a mismatch stops the build.
static_assert(ringfall::profile::kTurnSensitivity.fallback() == TurnSensitivity::kDefaultPercent);

int TurnSensitivity::Clamp(int percent) { return std::clamp(percent, kMinPercent, kMaxPercent); }

int TurnSensitivity::Percent() { return Clamp(ringfall::profile::kTurnSensitivity.Get()); }

int TurnSensitivity::Set(int percent) {
  const int stored = Clamp(percent);
  ringfall::profile::kTurnSensitivity.Set(stored);
  return stored;
}

}  // namespace tower
