/*
 * Checks the preferences store through its static calls, from typed round trips to files it cannot
 * use. The store is shared by the whole process, so the fixture opens an in-memory one before each
 * case and closes it afterwards; cases that need a file open their own path over it. Store and
 * Load pick the setter or getter from a variant's type, which lets one sample table serve both the
 * in-memory and the reopened file case. The damage cases break a file, open it and compare what is
 * then in the folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <variant>

#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using ringfall::test_support::TempDir;

using Value = std::variant<int, float, std::string>;

// A failed ASSERT returns from this helper only, so the calling test goes on after it.
void Store(const std::string& key, const Value& v) {
  if (const int* i = std::get_if<int>(&v)) {
    ASSERT_TRUE(PlayerPrefs::SetInt(key, *i));
  } else if (const float* f = std::get_if<float>(&v)) {
    ASSERT_TRUE(PlayerPrefs::SetFloat(key, *f));
  } else {
    ASSERT_TRUE(PlayerPrefs::SetString(key, std::get<std::string>(v)));
  }
}

// Reads `key` as the type of `v`, with defaults no test value uses.
Value Load(const std::string& key, const Value& v) {
  if (std::holds_alternative<int>(v)) return PlayerPrefs::GetInt(key, -777);
  if (std::holds_alternative<float>(v)) return PlayerPrefs::GetFloat(key, -777.5f);
  return PlayerPrefs::GetString(key, "<default>");
}

// Values at the edges of each type. The digits of 10000000000000000000 pass the signed 64-bit
// range and must stay text, and the explicit length 10 keeps the zero byte, where a plain literal
// would end at "nul".
const Value kSamples[] = {
    0,
    -42,
    INT_MAX,
    INT_MIN,
    3.0f,  // an integral float stays a float
    -0.125f,
    1e30f,
    std::string(),
    std::string("10000000000000000000"),
    std::string("2026#1#1#0#0"),
    std::string("\xe5\x85\xb3\xe5\x8d\xa1 1"),
    std::string("nul\0inside", 10),
    std::string("'; DROP TABLE prefs; --"),
};

class PrefsStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open("")); }
  void TearDown() override {
    PlayerPrefs::Close();
    // Cases that set a ManualClock keep it on their stack, so the pointer must not carry over into
    // the next case.
    engine::Time::SetClock(nullptr);
  }
};

TEST_F(PrefsStore, ValuesReadBackWithTheirType) {
  for (const Value& v : kSamples) {
    Store("k", v);
    EXPECT_EQ(Load("k", v), v) << "index " << v.index();
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
  }
}

TEST_F(PrefsStore, AbsentKeyReadsAsDefaultQuietly) {
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("none", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStore, WrongTypeReadsAsDefaultWithWarning) {
  struct Case {
    Value stored;
    Value asked;  // its type is asked for; the value is the expected default
  } cases[] = {
      {5, 0.0f},
      {5, std::string()},
      {2.5f, 0},
      {3.0f, 0},
      {2.5f, std::string()},
      {std::string("7"), 0},
      {std::string("7.5"), 0.0f},
  };
  for (const Case& c : cases) {
    Store("k", c.stored);
    // Capture starts after the write and anew for each case, so the count covers just the
    // mismatched read of 'k'.
    LogCapture log;
    // Both sides return Load's own default for the asked type: with 5 stored and a float asked,
    // each gives -777.5f. The number inside asked is not compared.
    EXPECT_EQ(Load("k", c.asked), Load("absent", c.asked));
    EXPECT_EQ(log.Count(LogType::Warning, "'k'"), 1);
    EXPECT_EQ(Load("k", c.stored), c.stored) << "the stored value is kept";
  }
}

TEST_F(PrefsStore, OverwriteMayChangeTheType) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::SetString("k", "one");
  EXPECT_EQ(PlayerPrefs::GetString("k"), "one");
  EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
}

TEST_F(PrefsStore, DeleteKeyAndDeleteAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "2");
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteKey("never");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(PlayerPrefs::SetInt("a", 4));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

TEST_F(PrefsStore, NanIsRefusedAndTheOldValueKept) {
  PlayerPrefs::SetFloat("f", 1.0f);
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::SetFloat("f", std::nanf("")));
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.0f);
  EXPECT_EQ(log.Count(LogType::Warning, "NaN"), 1);
}

TEST_F(PrefsStore, UsableWithoutOpenAndAfterClose) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("k")) << "a closed in-memory store is gone";
  // No Open precedes this write, so the store must start a new in-memory one by itself; the empty
  // path below shows that it has no file.
  EXPECT_TRUE(PlayerPrefs::SetInt("k", 2));
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
  EXPECT_EQ(PlayerPrefs::Path(), "");
}

TEST_F(PrefsStore, FileStoreKeepsValuesAndTypesAcrossReopen) {
  TempDir dir;
  const std::string path = dir.File("profile/prefs.db");  // missing folder is created
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::Path(), path);
  int n = 0;
  for (const Value& v : kSamples) Store("k" + std::to_string(n++), v);
  PlayerPrefs::Close();

  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  // The names must restart at k0 to match the first pass; k4 is then the fifth sample, 3.0f, which
  // the int read further down must refuse.
  n = 0;
  for (const Value& v : kSamples) EXPECT_EQ(Load("k" + std::to_string(n++), v), v);
  EXPECT_EQ(PlayerPrefs::GetInt("k4", -1), -1) << "3.0f is still a float";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Damages a store file in one of several ways.
enum class Damage { Garbage, Empty, OtherLayout, BrokenPage };

void MakeDamagedStore(const std::string& path, Damage damage) {
  switch (damage) {
    case Damage::Garbage:
      ringfall::test_support::WriteWholeFile(path, std::string(5000, '\x5a') + "not a database");
      return;
    case Damage::Empty:  // zero bytes is a valid empty database: no damage
      ringfall::test_support::WriteWholeFile(path, "");
      return;
    case Damage::OtherLayout:
    case Damage::BrokenPage:
      break;
  }
  ASSERT_TRUE(PlayerPrefs::Open(path));
  // 400 values of 100 bytes come to at least 40000 bytes, enough to fill pages past the ones
  // overwritten below.
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
  // Closing comes before the read so that the rows are in the main file when its bytes are taken.
  PlayerPrefs::Close();
  std::string bytes = ringfall::test_support::ReadWholeFile(path);
  ASSERT_GT(bytes.size(), 4u * 4096);
  if (damage == Damage::BrokenPage) {
    // With 4096-byte pages this covers offsets 4104 to 12287: page 2 after its first 8 bytes and
    // all of page 3. Page 1, with the file header and the schema, stays intact, so the header
    // alone does not give the damage away.
    for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  } else {
    // Rename the value column in the schema text on page 1: a table of
    // another layout under the store's name.
    const size_t at = bytes.find("value, crc");
    ASSERT_NE(at, std::string::npos);
    // Five characters replace five, so no offset in the page moves and the file remains a
    // well-formed database.
    bytes.replace(at, 5, "vxxxx");
  }
  ringfall::test_support::WriteWholeFile(path, bytes);
}

TEST_F(PrefsStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  engine::ManualClock clock(1767323045);  // 2026-01-02 03:04:05 UTC
  engine::Time::SetClock(&clock);
  const struct {
    Damage damage;
    bool movedAside;
  } cases[] = {
      {Damage::Garbage, true}, {Damage::OtherLayout, true}, {Damage::BrokenPage, true}, {Damage::Empty, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.damage));
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeDamagedStore(path, c.damage);
    const std::string damaged = ringfall::test_support::ReadWholeFile(path);

    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(log.Count(LogType::Error, "moved aside"), c.movedAside ? 1 : 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 1));
    PlayerPrefs::Close();
    if (c.movedAside) {
      const std::string aside = path + ".corrupt-20260102-030405";
      EXPECT_EQ(ringfall::test_support::ReadWholeFile(aside), damaged) << "the old bytes are kept";
    }
    EXPECT_EQ(ringfall::test_support::CountEntriesStartingWith(dir.Path(), "prefs.db.corrupt-"), c.movedAside ? 1 : 0);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1) << "the fresh store is a working file";
    PlayerPrefs::Close();
  }
}

TEST_F(PrefsStore, SecondDamageOnTheSameSecondGetsItsOwnName) {
  engine::ManualClock clock(1767323045);
  engine::Time::SetClock(&clock);
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  for (int i = 0; i < 2; ++i) {
    // The clock stands still, so both rounds get the same stamp and the second name needs its -2
    // suffix. This write also replaces the fresh store that the first round left at the path.
    ringfall::test_support::WriteWholeFile(path, "garbage " + std::to_string(i) + std::string(600, '#'));
    PlayerPrefs::Open(path);
    PlayerPrefs::Close();
  }
  EXPECT_EQ(ringfall::test_support::ReadWholeFile(path + ".corrupt-20260102-030405").substr(0, 9), "garbage 0");
  EXPECT_EQ(ringfall::test_support::ReadWholeFile(path + ".corrupt-20260102-030405-2").substr(0, 9), "garbage 1");
}

TEST_F(PrefsStore, UnusablePlaceFallsBackToMemory) {
  TempDir dir;
  ringfall::test_support::WriteWholeFile(dir.File("plain-file"), "x");
  const std::string path = dir.File("plain-file/prefs.db");  // a file stands where a folder should be
  LogCapture log;
  // Open reports the failure, yet the calls below work: the store has fallen back to memory, has
  // no path and leaves the plain file unchanged.
  EXPECT_FALSE(PlayerPrefs::Open(path));
  EXPECT_EQ(log.Count(LogType::Error, "in memory"), 1);
  EXPECT_EQ(PlayerPrefs::Path(), "");
  EXPECT_TRUE(PlayerPrefs::SetInt("k", 5));
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
  EXPECT_EQ(ringfall::test_support::ReadWholeFile(dir.File("plain-file")), "x");
}

}  // namespace
