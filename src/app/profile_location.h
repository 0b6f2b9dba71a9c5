#pragma once
// Where the player's profile lives: --profile-dir when given, else the
// user's data directory ($XDG_DATA_HOME/ringfall or ~/.local/share/ringfall).

#include <string>

namespace ringfall::app {

// The folder, created when missing; empty with `error` set when it cannot be.
std::string ResolveProfileDir(const std::string& requested, std::string* error);

}  // namespace ringfall::app
