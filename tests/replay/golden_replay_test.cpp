// The committed replay of levels 1-3 (made by the bot with --record) plays
// back to the same end state and the same round events, frame for frame.
// When a deliberate change to play alters it, re-record it with
// tools/record_golden_replay.sh and commit the new file with the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "replay/replay_file.h"
#include "replay_process_fixture.h"

namespace {

const std::string kGolden = std::string(RINGFALL_TEST_DIR) + "/data/levels_1_3.json";
constexpr const char* kHowToRerecord =
    "\nIf play changed on purpose, re-record: tools/record_golden_replay.sh (and commit the new file).";

TEST(GoldenReplay, FileIsARunOfLevelsOneToThree) {
  const replay::ReplayParse parsed = replay::LoadReplayFile(kGolden);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  const replay::ReplayFile& f = *parsed;
  EXPECT_TRUE(f.settings.autoplay);
  EXPECT_EQ(f.settings.startLevel, 0);
  std::vector<std::string> ends;
  for (const replay::RoundLine& l : f.rounds) {
    if (l.line.rfind("win level", 0) == 0 || l.line.rfind("death level", 0) == 0) ends.push_back(l.line);
  }
  ASSERT_GE(ends.size(), 3u);
  EXPECT_EQ(ends.back().rfind("win level 3", 0), 0u) << ends.back();
  EXPECT_FALSE(f.events.empty());
}

TEST(GoldenReplay, PlaysBackToTheSameStateAndRoundEvents) {
  const std::string work = replay_test::TestDir("golden-replay");
  std::filesystem::remove_all(work);
  const replay_test::ChildOutcome outcome = replay_test::ReplayInOwnProcess(kGolden, work);
  std::filesystem::remove_all(work);
  ASSERT_TRUE(outcome.ran) << "the replay did not run";
  EXPECT_TRUE(outcome.ok) << outcome.message << kHowToRerecord;
  EXPECT_EQ(outcome.message.rfind("replay ok: frame ", 0), 0u) << outcome.message << kHowToRerecord;
  // The round events as played, with their frames, are the recorded ones.
  const replay::ReplayParse parsed = replay::LoadReplayFile(kGolden);
  ASSERT_TRUE(parsed.has_value());
  std::vector<std::string> recorded;
  for (const replay::RoundLine& l : parsed->rounds) recorded.push_back(std::to_string(l.frame) + " " + l.line);
  EXPECT_EQ(outcome.rounds, recorded) << kHowToRerecord;
}

}  // namespace
