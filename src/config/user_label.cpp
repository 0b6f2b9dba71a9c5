#include "config/user_label.h"

#include "engine/storage/player_prefs.h"

namespace OrvoGames::Config {

const char* const kUserLabelKey = "userLabel";

std::optional<std::string> ReadStoredUserLabel() {
  if (!engine::PlayerPrefs::HasKey(kUserLabelKey)) return std::nullopt;
  return engine::PlayerPrefs::GetString(kUserLabelKey);
}

void StoreUserLabel(const std::string& label) { engine::PlayerPrefs::SetString(kUserLabelKey, label); }

}  // namespace OrvoGames::Config
