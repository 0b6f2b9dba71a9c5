// Typed stored keys: a key reads its fallback until written, reads back what
// was written with its own type, and reads a value of another type under its
// name as the fallback.

#include "profile/stored_key.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace {

using ringfall::profile::FloatKey;
using ringfall::profile::IntKey;
using ringfall::profile::StringKey;

constexpr IntKey kCount{"testCount", 3};
constexpr FloatKey kSeconds{"testSeconds", 1.5f};
constexpr StringKey kWhen{"testWhen", "null"};

class StoredKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::Close();  // a fresh in-memory store
    engine::PlayerPrefs::DeleteAll();
    engine::Log::SetEchoEnabled(false);
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Log::SetEchoEnabled(true);
  }
};

TEST_F(StoredKeyTest, ReadsTheFallbackUntilWrittenThenWhatWasWritten) {
  EXPECT_FALSE(kCount.Has());
  EXPECT_EQ(kCount.Get(), 3);
  EXPECT_EQ(kCount.Get(-1), -1);
  EXPECT_FLOAT_EQ(kSeconds.Get(), 1.5f);
  EXPECT_EQ(kWhen.Get(), "null");

  EXPECT_TRUE(kCount.Set(0));
  EXPECT_TRUE(kSeconds.Set(42.25f));
  EXPECT_TRUE(kWhen.Set("2026-03-14 10:20:30"));
  EXPECT_TRUE(kCount.Has());
  EXPECT_EQ(kCount.Get(), 0);
  EXPECT_EQ(kCount.Get(-1), 0);
  EXPECT_FLOAT_EQ(kSeconds.Get(), 42.25f);
  EXPECT_EQ(kWhen.Get(), "2026-03-14 10:20:30");
  // Under the key's own name and type, as other readers of the store see it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("testCount", 9), 0);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("testSeconds"), 42.25f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("testWhen"), "2026-03-14 10:20:30");

  kCount.Delete();
  EXPECT_FALSE(kCount.Has());
  EXPECT_EQ(kCount.Get(), 3);
}

TEST_F(StoredKeyTest, AValueOfAnotherTypeReadsAsTheFallback) {
  engine::PlayerPrefs::SetString("testCount", "7");
  engine::PlayerPrefs::SetInt("testSeconds", 7);
  engine::PlayerPrefs::SetFloat("testWhen", 7.0f);
  EXPECT_EQ(kCount.Get(), 3);
  EXPECT_FLOAT_EQ(kSeconds.Get(), 1.5f);
  EXPECT_EQ(kWhen.Get(), "null");
  EXPECT_TRUE(kCount.Has());
}

TEST_F(StoredKeyTest, ARefusedWriteSaysSoAndKeepsTheOldValue) {
  EXPECT_TRUE(kSeconds.Set(2.0f));
  EXPECT_FALSE(kSeconds.Set(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FLOAT_EQ(kSeconds.Get(), 2.0f);
}

}  // namespace
