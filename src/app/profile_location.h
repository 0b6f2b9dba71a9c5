#pragma once
// Where the player's profile lives: --profile-dir when given, else the
// user's data directory ($XDG_DATA_HOME/ringfall or ~/.local/share/ringfall).

#include <string>

#include <tl/expected.hpp>

namespace ringfall::app {

// The folder, created when missing, or why it cannot be used.
tl::expected<std::string, std::string> ResolveProfileDir(const std::string& requested);

}  // namespace ringfall::app
