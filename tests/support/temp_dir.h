#pragma once
// Temporary folders and whole-file reads and writes for tests.

#include <string>
#include <vector>

namespace ringfall::test_support {

// A new empty folder under the system's temporary folder ($TMPDIR, else
// /tmp), named PREFIX-XXXXXX; empty when it could not be made.
std::string MakeTempDir(const std::string& prefix);

// A fresh folder, removed with its contents when the object goes. Throws
// when the folder cannot be made (the test cannot go on without it).
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "ringfall-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // PATH/NAME.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Number of entries of the folder whose name starts with `prefix`.
int CountEntriesStartingWith(const std::string& folder, const std::string& prefix);
// The whole file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
// Replaces the file with `bytes`.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// The file's lines without their line ends (none when it cannot be read).
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace ringfall::test_support
