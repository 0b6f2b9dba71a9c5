/*
 * Makes and removes temporary folders, and reads or writes whole files, for other test code.
 * TempDir builds on MakeTempDir and turns its empty result into an exception.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ringfall::test_support {

std::string MakeTempDir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset. mkdtemp then replaces the six X characters in
  // place, so the pattern becomes the real path.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

TempDir::TempDir(const std::string& prefix) : path_(MakeTempDir(prefix)) {
  if (path_.empty()) throw std::runtime_error("cannot make a temporary folder for " + prefix);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error-code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

int CountEntriesStartingWith(const std::string& folder, const std::string& prefix) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Searching back from position 0 can match only at the start of the name.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace ringfall::test_support
