#include "config/user_label.h"

#include "engine/storage/player_prefs.h"

namespace OrvoGames::Config {
namespace {

constexpr const char* kUserLabelKey = "userLabel";

}  // namespace

void StoreUserLabel(const std::string& label) { engine::PlayerPrefs::SetString(kUserLabelKey, label); }

std::optional<std::string> ReadUserLabel() {
  if (!engine::PlayerPrefs::HasKey(kUserLabelKey)) return std::nullopt;
  return engine::PlayerPrefs::GetString(kUserLabelKey);
}

}  // namespace OrvoGames::Config
