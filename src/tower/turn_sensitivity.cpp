#include "tower/turn_sensitivity.h"

#include <algorithm>

#include "engine/storage/player_prefs.h"

namespace tower {

int TurnSensitivity::Clamp(int percent) { return std::clamp(percent, kMinPercent, kMaxPercent); }

int TurnSensitivity::Percent() {
  return Clamp(engine::PlayerPrefs::GetInt(kKey, kDefaultPercent));
}

int TurnSensitivity::Set(int percent) {
  const int stored = Clamp(percent);
  engine::PlayerPrefs::SetInt(kKey, stored);
  return stored;
}

}  // namespace tower
