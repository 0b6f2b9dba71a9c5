#pragma once
// Moving a damaged preferences file out of the way, so a fresh store can start
// while the old bytes stay on disk for inspection.

#include <string>

#include <tl/expected.hpp>

namespace engine {

// The name a damaged file is moved to: path + ".corrupt-YYYYMMDD-HHMMSS"
// (UTC, from the installed clock), with "-2", "-3", ... when that name is taken.
std::string PrefsAsideName(const std::string& path);

// Renames `path` and its "-wal" companion to PrefsAsideName(path) (+ "-wal")
// and removes the "-shm" index. Returns the new name, or why the file could
// not be moved.
tl::expected<std::string, std::string> MovePrefsFileAside(const std::string& path);

}  // namespace engine
