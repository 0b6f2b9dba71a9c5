/*
 * Picks the profile folder by precedence, creates it with any missing parents, and returns its
 * path or a message with the reason.
 */
#include "app/profile_location.h"

#include <cstdlib>
#include <filesystem>

namespace ringfall::app {

tl::expected<std::string, std::string> ResolveProfileDir(const std::string& requested) {
  std::filesystem::path dir;
  if (!requested.empty()) {
    dir = requested;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    // A relative XDG_DATA_HOME is passed over and HOME is tried next.
    dir = std::filesystem::path(xdg) / "ringfall";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "ringfall";
  } else {
    dir = std::filesystem::current_path() / "ringfall-profile";
  }
  std::error_code ec;
  // A folder that already exists is no error, so later runs pass here too.
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    return tl::make_unexpected("cannot use profile folder " + dir.string() + ": " +
                               (ec ? ec.message() : "not a folder"));
  }
  return dir.string();
}

}  // namespace ringfall::app
