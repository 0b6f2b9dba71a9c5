// The preferences store told apart: damage SQLite reports moves the file
// aside, trouble with a sound file (in use, not openable, no room) leaves it
// as it is and the run plays on from memory with one error; each value's
// checksum catches a changed value, and stores made before checksums load.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/log_capture.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using ringfall::test_support::TempDir;

class PrefsTrouble : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Close(); }
};

// A store with a few values, closed.
void MakeStore(const std::string& path) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  ASSERT_TRUE(PlayerPrefs::SetInt("currentLevel", 41));
  ASSERT_TRUE(PlayerPrefs::SetInt("currentSpirit", 19));
  ASSERT_TRUE(PlayerPrefs::SetString("strSkin", "1#0#0#1"));
  PlayerPrefs::Close();
}

// Holds an exclusive lock on a store file while it lives.
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
  }
  ~ExclusiveLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PrefsTrouble, ASoundFileThatCannotBeUsedIsLeftAloneAndTheRunPlaysFromMemory) {
  const struct {
    const char* name;
    bool folderInPlace;  // a folder stands where the file should be
    bool locked;         // another process holds the file
  } cases[] = {{"Locked", false, true}, {"FolderInPlace", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    if (c.folderInPlace) {
      std::filesystem::create_directories(path + "/inside");
    } else {
      MakeStore(path);
    }
    const std::string before = c.folderInPlace ? std::string() : ringfall::test_support::ReadWholeFile(path);
    LogCapture log;
    {
      std::unique_ptr<ExclusiveLock> lock;
      if (c.locked) lock = std::make_unique<ExclusiveLock>(path);
      EXPECT_FALSE(PlayerPrefs::Open(path));
      EXPECT_EQ(log.Count(LogType::Error), 1);
      EXPECT_EQ(log.Count(LogType::Error, "NOT saved"), 1);
      EXPECT_NE(PlayerPrefs::SavingProblem(), "");
      // Play goes on: values set now read back.
      EXPECT_TRUE(PlayerPrefs::SetInt("currentLevel", 42));
      EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 42);
      PlayerPrefs::Close();
    }
    EXPECT_EQ(ringfall::test_support::CountEntriesStartingWith(dir.Path(), "prefs.sqlite.corrupt-"), 0);
    if (c.folderInPlace) {
      EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    } else {
      EXPECT_EQ(ringfall::test_support::ReadWholeFile(path), before);
      ASSERT_TRUE(PlayerPrefs::Open(path));  // the next run finds its progress
      EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 41);
      EXPECT_EQ(PlayerPrefs::SavingProblem(), "");
    }
  }
}

// Files may not grow past `bytes` while it lives (a full disk, for every user).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(PrefsTrouble, AFullDiskAtStartLeavesTheStoreAsItIs) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  MakeStore(path);
  const std::string before = ringfall::test_support::ReadWholeFile(path);
  LogCapture log;
  {
    FileSizeLimit full(0);
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(log.Count(LogType::Error, "NOT saved"), 1);
    EXPECT_NE(PlayerPrefs::SavingProblem(), "");
    PlayerPrefs::Close();
  }
  EXPECT_EQ(ringfall::test_support::CountEntriesStartingWith(dir.Path(), "prefs.sqlite.corrupt-"), 0);
  EXPECT_EQ(ringfall::test_support::ReadWholeFile(path), before);
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 41);
}

TEST_F(PrefsTrouble, AFullDiskDuringPlayGivesOneErrorAndPlayGoesOnFromMemory) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  MakeStore(path);
  ASSERT_TRUE(PlayerPrefs::Open(path));
  LogCapture log;
  {
    FileSizeLimit full(0);
    EXPECT_EQ(PlayerPrefs::GetInt("currentSpirit"), 19);  // reading needs no room
    for (int i = 0; i < 500; ++i) EXPECT_TRUE(PlayerPrefs::SetInt("key" + std::to_string(i), i));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(log.Count(LogType::Error, "NOT saved"), 1);
    EXPECT_NE(PlayerPrefs::SavingProblem(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("key499"), 499);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 41);  // what was stored comes along
    EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "1#0#0#1");
    PlayerPrefs::Close();
  }
  EXPECT_EQ(ringfall::test_support::CountEntriesStartingWith(dir.Path(), "prefs.sqlite.corrupt-"), 0);
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 41);
  EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
}

TEST_F(PrefsTrouble, AZeroByteStoreIsANewProfileWithAnInfoLine) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  ringfall::test_support::WriteWholeFile(path, "");
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(log.Count(LogType::Info, "a new profile starts"), 1);
  EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
  EXPECT_EQ(PlayerPrefs::SavingProblem(), "");
}

// Replaces the first `from` in the file by `to` (same length).
void PatchFile(const std::string& path, const std::string& from, const std::string& to) {
  std::string bytes = ringfall::test_support::ReadWholeFile(path);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << "not in the file";
  bytes.replace(at, from.size(), to);
  ringfall::test_support::WriteWholeFile(path, bytes);
}

TEST_F(PrefsTrouble, AValueChangedInTheFileFailsItsChecksumAndReadsAsTheDefault) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  ASSERT_TRUE(PlayerPrefs::Open(path));
  ASSERT_TRUE(PlayerPrefs::SetInt("currentCoin", 0x5A5B5C5D));  // stored as four bytes
  ASSERT_TRUE(PlayerPrefs::SetString("strSkin", "skins-1234567"));
  ASSERT_TRUE(PlayerPrefs::SetFloat("volume", 0.75f));
  ASSERT_TRUE(PlayerPrefs::SetInt("untouched", 7));
  PlayerPrefs::Close();
  PatchFile(path, "\x5A\x5B\x5C\x5D", "\x5A\x5B\x5C\x00");
  PatchFile(path, "skins-1234567", "skins-1299567");

  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin", -1), -1);
  EXPECT_EQ(log.Count(LogType::Warning, "'currentCoin' fails its checksum"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("strSkin", "<default>"), "<default>");
  EXPECT_EQ(log.Count(LogType::Warning, "'strSkin' fails its checksum"), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetInt("untouched"), 7);
  EXPECT_EQ(PlayerPrefs::Snapshot().size(), 2u);  // the damaged ones left out
  // A new write makes the key whole again.
  ASSERT_TRUE(PlayerPrefs::SetInt("currentCoin", 5));
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 5);
}

TEST_F(PrefsTrouble, AStoreFromBeforeChecksumsLoadsEveryValue) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES ('currentLevel', 41), ('revivemoney', 2.5), "
                           "('strSkin', '1#0#1'), ('big', 2147483647);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 41);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("revivemoney"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "1#0#1");
    EXPECT_EQ(PlayerPrefs::GetInt("big"), 2147483647);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
    PlayerPrefs::Close();
  }
  // The upgrade gave every row its checksum: a changed value is caught now.
  PatchFile(path, "1#0#1", "1#1#1");
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetString("strSkin", "<default>"), "<default>");
}

}  // namespace
