/*
 * Four threads write and read one file store at once, each counting wrong reads in its own slot of
 * badReads, so the counters need no lock and are read after the joins.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/storage/player_prefs.h"
#include "support/temp_dir.h"

namespace {

using engine::PlayerPrefs;

TEST(PrefsThreads, ConcurrentWritersAndReadersKeepEveryValue) {
  ringfall::test_support::TempDir dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.db")));
  constexpr int kThreads = 4;
  constexpr int kWrites = 200;
  std::vector<std::thread> threads;
  std::vector<int> badReads(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &badReads] {
      const std::string own = "thread" + std::to_string(t);
      for (int i = 1; i <= kWrites; ++i) {
        PlayerPrefs::SetInt(own, i);
        PlayerPrefs::SetString("shared", own + ":" + std::to_string(i));
        // Only this thread writes its own key, so it must read back i; the shared key may hold
        // another thread's text, so just its prefix is checked.
        if (PlayerPrefs::GetInt(own) != i) ++badReads[t];
        if (PlayerPrefs::GetString("shared").rfind("thread", 0) != 0) ++badReads[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(badReads[t], 0);
    EXPECT_EQ(PlayerPrefs::GetInt("thread" + std::to_string(t)), kWrites);
  }
  PlayerPrefs::Close();
}

}  // namespace
