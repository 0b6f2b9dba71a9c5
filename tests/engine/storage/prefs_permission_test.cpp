// The preferences store meets the file system's refusals (no permission, a
// read-only file, a read-only folder) as trouble, not damage: the file is
// left as it is, the run plays on from memory with one error, and the next
// run that may use the file finds its progress. The refusals come from an
// SQLite file system layer that stands in for the operating system's, so
// these cases hold for a user who cannot override permissions (as root can).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

#include "engine/core/log_capture.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using ringfall::test_support::TempDir;

enum class Refusal {
  NoPermission,    // the file is mode 000 to this user: it cannot be opened at all
  ReadOnlyFile,    // mode 444: it opens for reading only, as the system's layer does then
  ReadOnlyFolder,  // the file is writable, but nothing can be made beside it (its WAL)
};

// While it lives: the default SQLite file system layer, passing everything
// to the system's except what `refusal` refuses for files in `folder`.
class RefusingFileSystem {
 public:
  RefusingFileSystem(Refusal refusal, std::string folder) {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "refusing";
    vfs_.pAppData = this;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    vfs_.xAccess = &Access;
    refusal_ = refusal;
    folder_ = std::move(folder);
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~RefusingFileSystem() { sqlite3_vfs_unregister(&vfs_); }
  RefusingFileSystem(const RefusingFileSystem&) = delete;
  RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

 private:
  static RefusingFileSystem& Of(sqlite3_vfs* vfs) { return *static_cast<RefusingFileSystem*>(vfs->pAppData); }
  bool Inside(const char* name) const { return name && std::strncmp(name, folder_.c_str(), folder_.size()) == 0; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    RefusingFileSystem& self = Of(vfs);
    if (self.Inside(name)) {
      const bool main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
      switch (self.refusal_) {
        case Refusal::NoPermission:
          return SQLITE_CANTOPEN;
        case Refusal::ReadOnlyFile:
          if (main) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
          }
          break;
        case Refusal::ReadOnlyFolder:
          if (!main) return SQLITE_CANTOPEN;
          break;
      }
    }
    return self.real_->xOpen(self.real_, name, file, flags, outFlags);
  }

  // Asked whether a file may be written, the answer is what the refusal makes it.
  static int Access(sqlite3_vfs* vfs, const char* name, int what, int* result) {
    RefusingFileSystem& self = Of(vfs);
    const int rc = self.real_->xAccess(self.real_, name, what, result);
    if (rc == SQLITE_OK && self.Inside(name) && what == SQLITE_ACCESS_READWRITE) *result = 0;
    if (rc == SQLITE_OK && self.Inside(name) && self.refusal_ == Refusal::NoPermission) *result = 0;
    return rc;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  Refusal refusal_ = Refusal::NoPermission;
  std::string folder_;
};

class PrefsPermissions : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PrefsPermissions, ARefusedFileIsLeftAsItIsAndTheRunPlaysFromMemoryWithOneError) {
  const struct {
    const char* name;
    Refusal refusal;
    bool readsStored;  // this run still reads what the file holds
  } cases[] = {{"no permission", Refusal::NoPermission, false},
               {"read-only file", Refusal::ReadOnlyFile, true},
               {"read-only folder", Refusal::ReadOnlyFolder, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    ASSERT_TRUE(PlayerPrefs::SetInt("currentLevel", 41));
    ASSERT_TRUE(PlayerPrefs::SetString("strSkin", "1#0#0#1"));
    PlayerPrefs::Close();
    const std::string before = ringfall::test_support::ReadWholeFile(path);
    LogCapture log;
    {
      RefusingFileSystem refusing(c.refusal, dir.Path());
      PlayerPrefs::Open(path);
      // Play goes on: what was stored reads back where the file could be
      // read (a WAL store cannot be read without its WAL beside it), and what
      // is set now reads back in every case.
      EXPECT_EQ(PlayerPrefs::GetString("strSkin"), c.readsStored ? "1#0#0#1" : "");
      for (int i = 0; i < 50; ++i) EXPECT_TRUE(PlayerPrefs::SetInt("currentLevel", 42 + i));
      EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 91);
      EXPECT_NE(PlayerPrefs::SavingProblem(), "");
      EXPECT_EQ(log.Count(LogType::Error, "NOT saved"), 1);
      EXPECT_EQ(log.Count(LogType::Error), 1);
      PlayerPrefs::Close();
    }
    EXPECT_EQ(ringfall::test_support::ReadWholeFile(path), before);
    EXPECT_EQ(ringfall::test_support::CountEntriesStartingWith(dir.Path(), "prefs.sqlite.corrupt-"), 0);
    ASSERT_TRUE(PlayerPrefs::Open(path));  // the next run, allowed again, finds its progress
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 41);
    EXPECT_EQ(PlayerPrefs::SavingProblem(), "");
    PlayerPrefs::Close();
  }
}

}  // namespace
