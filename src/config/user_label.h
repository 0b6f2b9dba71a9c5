#pragma once
// The player's A/B label in the preferences store ("userLabel"): written when
// a configuration is chosen, read back at the next start, so the same
// configuration is chosen again.

#include <optional>
#include <string>

namespace OrvoGames::Config {

void StoreUserLabel(const std::string& label);
// The stored label, or nothing when none is stored.
std::optional<std::string> ReadUserLabel();

}  // namespace OrvoGames::Config
