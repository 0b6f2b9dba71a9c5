/*
 * Saves the label as a string under the key that GameUtils::UserLabelKey supplies.
 */
#include "config/user_label.h"

#include "engine/storage/player_prefs.h"
#include "util/game_utils.h"

namespace OrvoGames::Config {

void StoreUserLabel(const std::string& label) {
  engine::PlayerPrefs::SetString(Utils::GameUtils::UserLabelKey, label);
}

}  // namespace OrvoGames::Config
