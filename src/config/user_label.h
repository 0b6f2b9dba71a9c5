#pragma once
// The player's A/B label, kept in the preferences store under "userLabel":
// written when a configuration is chosen, read at the next start so the same
// configuration is chosen again.

#include <optional>
#include <string>

namespace OrvoGames::Config {

extern const char* const kUserLabelKey;  // "userLabel"

// The stored label, or nothing when none was ever stored.
std::optional<std::string> ReadStoredUserLabel();
void StoreUserLabel(const std::string& label);

}  // namespace OrvoGames::Config
