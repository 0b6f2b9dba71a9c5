/*
 * Creates and removes temporary folders and reads, writes and counts files in them for the prefs
 * tests.
 */
#include "prefs_temp_dir_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace prefs_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-prefs-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so `pattern` holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

int CountEntriesStartingWith(const std::string& folder, const std::string& prefix) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // rfind from position 0 can match only at the start of the name.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened gives an empty string, not an error.
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace prefs_test
