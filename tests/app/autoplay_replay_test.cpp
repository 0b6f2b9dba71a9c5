// The same seed plays the same game: summary and round events byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay_fixture.h"

namespace autoplay_test {
namespace {

TEST_F(AutoplayRun, SameSeedGivesTheSameSummaryAndEvents) {
  std::vector<std::string> first, second, other;
  const app::AutoplayResult a = Play(Options(4, 7), &first);
  const app::AutoplayResult b = Play(Options(4, 7), &second);
  EXPECT_FALSE(a.internalError);
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.summary.rfind("levels won: ", 0), 0u) << a.summary;
  EXPECT_NE(a.summary.find(", seed: 7"), std::string::npos);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // Another seed builds other towers.
  Play(Options(4, 8), &other);
  EXPECT_NE(first, other);
}

TEST_F(AutoplayRun, SummaryCountsWinsAndDeaths) {
  EXPECT_EQ(app::AutoplaySummary(3, 4, 2, 9), "levels won: 3/4, deaths: 2, seed: 9");
  std::vector<std::string> events;
  const app::AutoplayResult r = Play(Options(3, 1, 10), &events);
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

}  // namespace
}  // namespace autoplay_test
