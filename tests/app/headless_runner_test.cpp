/*
 * Runs the program without a window, from PrepareRun through RunHeadless to FinishRun, and judges
 * it by exit code, printed summary and what is left in the profile and the store. Each test works
 * in its own temporary folder, passed in through the options. The profile, the preferences and the
 * network counters are shared by the whole process, so the fixture puts the profile back to its
 * defaults before and after a test. PrepareRun has to succeed before RunHeadless is called.
 */
#include "app/headless_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/program.h"
#include "cash_rewards/red_packet_manager.h"
#include "engine/net/network_access.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "scenes/boot_scene.h"

namespace {

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep parallel test processes and neighbouring
    // tests out of each other's store. A folder left behind by an earlier process with the same id
    // is removed first, or the profile would not be fresh.
    dir_ = std::filesystem::temp_directory_path() / ("ringfall-headless-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    ringfall::profile::Current().RestoreDefaults();
  }
  void TearDown() override {
    // This also runs after tests that have already finished their run or whose PrepareRun failed,
    // so FinishRun has to accept being called with no run open.
    ringfall::app::FinishRun();
    ringfall::profile::Current().RestoreDefaults();
    std::filesystem::remove_all(dir_);
  }
  ringfall::app::CliOptions Options() const {
    ringfall::app::CliOptions o;
    o.headless = true;
    o.frames = 3;
    o.profileDir = dir_.string();
    return o;
  }
  std::filesystem::path dir_;
};

TEST_F(HeadlessRun, LoadsAFreshProfileAndTheTables) {
  ASSERT_TRUE(ringfall::app::PrepareRun(Options()));
  EXPECT_EQ(ringfall::app::RunHeadless(Options()), 0);
  EXPECT_EQ(ringfall::profile::Current().hellTickets, 3);  // fresh-store default
  EXPECT_EQ(ringfall::profile::Current().loginDays, 1);
  const std::string profile = ringfall::scenes::DescribeProfile();
  // Searching backwards from position 0 can match at the very start and nowhere else, which makes
  // this a "starts with" check.
  EXPECT_EQ(profile.rfind("level 1 (type 0), coins 0", 0), 0u) << profile;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite"));
}

TEST_F(HeadlessRun, StartLevelIsStoredAndReadBack) {
  ringfall::app::CliOptions o = Options();
  o.startLevel = 41;
  ASSERT_TRUE(ringfall::app::PrepareRun(o));
  EXPECT_EQ(ringfall::app::RunHeadless(o), 0);
  EXPECT_EQ(ringfall::profile::Current().level, 41);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevel"), 41);
}

TEST_F(HeadlessRun, ProfileSurvivesARestart) {
  ASSERT_TRUE(ringfall::app::PrepareRun(Options()));
  EXPECT_EQ(ringfall::app::RunHeadless(Options()), 0);
  ASSERT_TRUE(ringfall::profile::Current().Set("diamond", 17));
  ringfall::app::FinishRun();
  // Wipes the 17 from memory, so that the value seen after the second start must have come from
  // the store. Without this the test would pass even if nothing had been saved.
  ringfall::profile::Current().RestoreDefaults();
  ASSERT_TRUE(ringfall::app::PrepareRun(Options()));
  EXPECT_EQ(ringfall::app::RunHeadless(Options()), 0);
  EXPECT_EQ(ringfall::profile::Current().diamonds, 17);
}

TEST_F(HeadlessRun, FramesRunBuildsTheLevelsTower) {
  ringfall::app::CliOptions o = Options();
  // The stored level counts from zero and the printed one from one, so 11 shows up as "level 12"
  // in the output.
  o.startLevel = 11;
  o.frames = 5;
  ASSERT_TRUE(ringfall::app::PrepareRun(o));
  testing::internal::CaptureStdout();
  EXPECT_EQ(ringfall::app::RunHeadless(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("level 12 (type "), std::string::npos) << out;
  // The built tower: its layers (more than the home screen's one) and the finish.
  const auto at = out.find(" layers");
  ASSERT_NE(at, std::string::npos) << out;
  // Cuts out the number between the last comma before " layers" and that word. In ", 14 layers"
  // the comma is at 0 and the space before the word at 4, so two characters from position 2 are
  // read, giving 14.
  const auto start = out.rfind(", ", at);
  EXPECT_GT(std::stoi(out.substr(start + 2, at - start - 2)), 2) << out;
}

TEST_F(HeadlessRun, WithoutAServerNothingIsRequested) {
  // A plain run and the bot's run with ads: no request may even be tried
  // (a refused one is counted), and no cash-reward client starts.
  for (const bool autoplay : {false, true}) {
    SCOPED_TRACE(autoplay ? "autoplay with ads" : "plain");
    ringfall::app::CliOptions o = Options();
    o.frames = 240;
    o.autoplay = autoplay;
    o.ads = autoplay;
    o.levels = autoplay ? 1 : 0;
    ASSERT_TRUE(ringfall::app::PrepareRun(o));
    // A refused count of zero means something only while requests would be refused, so offline
    // mode is checked before the run.
    ASSERT_TRUE(engine::NetworkAccess::Offline());
    testing::internal::CaptureStdout();
    EXPECT_EQ(ringfall::app::RunHeadless(o), 0);
    // The text isn't needed, but the capture has to be ended: the next pass starts another, and
    // GoogleTest allows one stdout capture at a time.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine::NetworkAccess::RefusedCount(), 0u);
    EXPECT_EQ(ringfall::cash_rewards::RedPacketManager::Instance(), nullptr);
    // Two runs share this test, so the first is closed here rather than in TearDown. The folder
    // stays, and the second pass opens the store the first one left.
    ringfall::app::FinishRun();
    ringfall::profile::Current().RestoreDefaults();
  }
}

TEST_F(HeadlessRun, AStoreThatCannotBeSavedToFailsTheRunAndSaysSo) {
  // A folder where the store file should be: the run plays from memory,
  // and its summary says progress was not saved.
  std::filesystem::create_directories(dir_ / "prefs.sqlite" / "inside");
  ringfall::app::CliOptions o = Options();
  o.autoplay = true;
  o.levels = 1;
  ASSERT_TRUE(ringfall::app::PrepareRun(o));
  testing::internal::CaptureStdout();
  // The exit code is 1 although the level was won, so a script can notice the lost progress
  // without reading the output.
  EXPECT_EQ(ringfall::app::RunHeadless(o), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("levels won: 1/1"), std::string::npos) << out;
  EXPECT_NE(out.find("progress not saved: "), std::string::npos) << out;
  // The run must leave what blocks its store alone and not delete it to make room.
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "prefs.sqlite" / "inside"));
}

TEST_F(HeadlessRun, UnusableProfileFolderIsAClearError) {
  ringfall::app::CliOptions o = Options();
  // The parent folder has to exist first, because fopen creates a file but no folders.
  std::filesystem::create_directories(dir_);
  const auto file = dir_ / "not-a-folder";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
  }
  o.profileDir = file.string();
  EXPECT_FALSE(ringfall::app::PrepareRun(o));
}

}  // namespace
