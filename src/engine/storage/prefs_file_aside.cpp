/*
 * Renames a damaged database together with its write-ahead log under one unused name, then clears
 * the leftover side files so that a new database can start at the old path.
 */
#include "engine/storage/prefs_file_aside.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/time.h"

namespace engine {
namespace fs = std::filesystem;

std::string PrefsAsideName(const std::string& path) {
  const LocalDateTime t = CivilFromUnixUtc(Time::clock().UnixSeconds());
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const std::string base = path + stamp;
  std::string name = base;
  std::error_code ec;
  // The log's name must be free as well, because it is renamed along with the file. The first
  // retry ends in "-2".
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

tl::expected<std::string, std::string> MovePrefsFileAside(const std::string& path) {
  const std::string aside = PrefsAsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  // Nothing has been touched yet, so the caller still finds the file and its companions in place.
  if (ec) return tl::make_unexpected(ec.message());
  // The write-ahead log belongs to the old file: keep it with it, never let a
  // fresh database pick it up.
  if (fs::exists(path + "-wal", ec)) {
    fs::rename(path + "-wal", aside + "-wal", ec);
    if (ec) fs::remove(path + "-wal", ec);
  }
  fs::remove(path + "-shm", ec);
  fs::remove(path + "-journal", ec);
  return aside;
}

}  // namespace engine
