#pragma once
// A fresh folder under the system's temp folder, removed with its contents.

#include <string>

namespace prefs_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Every entry of the folder whose name starts with `prefix`.
int CountEntriesStartingWith(const std::string& folder, const std::string& prefix);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace prefs_test
