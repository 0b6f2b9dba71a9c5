// The same seed plays the same game: summary and round events byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay_fixture.h"

namespace autoplay_test {
namespace {

// A run in a process of its own, as the program makes it: this test program
// started again for AutoplayChild.WritesItsRun with the seed in the
// environment; the summary and then every round event, one per line.
std::string RunInOwnProcess(const std::filesystem::path& out, unsigned long long seed) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = '\0';
  std::filesystem::remove(out);
  const std::string command = "RINGFALL_AUTOPLAY_OUT='" + out.string() +
                              "' RINGFALL_AUTOPLAY_SEED=" + std::to_string(seed) + " '" + self +
                              "' --gtest_filter=AutoplayChild.WritesItsRun > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return "";
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(AutoplayRun, SameSeedGivesTheSameSummaryAndEvents) {
  std::filesystem::create_directories(dir_);
  const std::string first = RunInOwnProcess(dir_ / "a.txt", 7);
  const std::string second = RunInOwnProcess(dir_ / "b.txt", 7);
  const std::string other = RunInOwnProcess(dir_ / "c.txt", 8);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.rfind("levels won: ", 0), 0u) << first.substr(0, 80);
  EXPECT_NE(first.find(", seed: 7\n"), std::string::npos);
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 20);
  EXPECT_EQ(first, second);  // byte for byte
  // Another seed builds other towers.
  ASSERT_FALSE(other.empty());
  EXPECT_NE(first.substr(first.find('\n')), other.substr(other.find('\n')));
}

TEST_F(AutoplayRun, SummaryCountsWinsAndDeaths) {
  EXPECT_EQ(ringfall::app::AutoplaySummary(3, 4, 2, 9), "levels won: 3/4, deaths: 2, seed: 9");
  std::vector<std::string> events;
  const ringfall::app::AutoplayResult r = Play(Options(3, 1, 10), &events);
  EXPECT_EQ(r.levels, 3);
  EXPECT_EQ(r.deathsPerLevel.size(), 3u);
  int deaths = 0, wins = 0;
  for (const std::string& e : events) {
    deaths += e.rfind("death level", 0) == 0;
    wins += e.rfind("win level", 0) == 0;
  }
  EXPECT_EQ(deaths, r.deaths);
  EXPECT_EQ(wins, r.won);
  // The run starts at the given level (shown one higher).
  ASSERT_FALSE(events.empty());
  const auto firstEnd = std::find_if(events.begin(), events.end(), [](const std::string& e) {
    return e.rfind("win level", 0) == 0 || e.rfind("death level", 0) == 0;
  });
  ASSERT_NE(firstEnd, events.end());
  EXPECT_NE(firstEnd->find("level 11"), std::string::npos) << *firstEnd;
}

TEST_F(AutoplayRun, ALevelThatNeverEndsIsLeftAfterItsAttempts) {
  // Rounds cut at 0.25 s: every attempt is stuck, the level is given up and the next one played.
  std::vector<std::string> events;
  const ringfall::app::AutoplayResult r = Play(Options(2, 1, 0), &events, {2, 0.25f});
  EXPECT_FALSE(r.internalError);
  EXPECT_EQ(r.summary, "levels won: 0/2, deaths: 0, seed: 1");
  EXPECT_EQ(r.deathsPerLevel, (std::vector<int>{0, 0}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "stuck level 1"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "level skipped 1"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "stuck level 2"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "level skipped 2"), 1);
}

}  // namespace
}  // namespace autoplay_test

// The child side of RunInOwnProcess; skipped in an ordinary run.
namespace autoplay_test {
namespace {

class AutoplayChild : public AutoplayRun {};

TEST_F(AutoplayChild, WritesItsRun) {
  const char* out = std::getenv("RINGFALL_AUTOPLAY_OUT");
  const char* seed = std::getenv("RINGFALL_AUTOPLAY_SEED");
  if (!out || !seed) GTEST_SKIP() << "started by SameSeedGivesTheSameSummaryAndEvents";
  std::vector<std::string> events;
  const ringfall::app::AutoplayResult r = Play(Options(4, std::strtoull(seed, nullptr, 10), 0), &events);
  ASSERT_FALSE(r.internalError);
  std::ofstream file(out);
  file << r.summary << "\n";
  for (const std::string& e : events) file << e << "\n";
}

}  // namespace
}  // namespace autoplay_test
