#pragma once
// Writing the player's A/B label to the preferences store ("userLabel") when
// a configuration is chosen; GameUtils::GetUserLabel reads it back at the
// next start, so the same configuration is chosen again.

#include <string>

namespace OrvoGames::Config {

void StoreUserLabel(const std::string& label);

}  // namespace OrvoGames::Config
