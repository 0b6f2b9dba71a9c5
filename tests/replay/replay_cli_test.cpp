// The replay flags on the command line, and the name F5 gives a saved death.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/cli_options.h"
#include "app/replay_runner.h"
#include "app/window_replay.h"
#include "replay/build_version.h"
#include "replay/replay_file.h"
#include "replay_process_fixture.h"

namespace {

TEST(ReplayCli, RecordAndReplayFlags) {
  const std::string existing = std::string(RINGFALL_TEST_DIR) + "/data/levels_1_3.json";
  const std::string ca = replay_test::TestDir("replay-ca") + ".pem";
  std::ofstream(ca) << "x";
  struct Case {
    std::vector<std::string> args;
    int exitCode;  // 0: parsed
  };
  const Case cases[] = {
      {{"--record", "out.json", "--headless", "--autoplay", "--levels", "3"}, 0},
      {{"--replay", existing}, 0},
      {{"--replay", "/no/such/replay.json"}, 2},
      {{"--record", "a.json", "--replay", existing}, 2},
      // The remote configuration arrives at a moment no replay can repeat.
      {{"--record", "a.json", "--server", "https://127.0.0.1:1", "--ca-file", ca}, 2},
      {{"--replay", existing, "--server", "https://127.0.0.1:1", "--ca-file", ca}, 2},
      // The simulated ad SDK answers on its own threads.
      {{"--record", "a.json", "--autoplay", "--ads"}, 2},
  };
  for (const Case& c : cases) {
    const ringfall::app::CliResult r = ringfall::app::ParseCommandLine(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << r.message;
    EXPECT_EQ(r.options.has_value(), c.exitCode == 0) << r.message;
  }
  const ringfall::app::CliResult ok = ringfall::app::ParseCommandLine(cases[0].args);
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->record, "out.json");
  EXPECT_TRUE(ok.options->replay.empty());
  std::filesystem::remove(ca);
}

TEST(ReplayCli, SavedDeathsAreNamedByTheirTime) {
  EXPECT_EQ(ringfall::app::WindowReplay::DeathReplayPath("/p", 1767225600 + 3600 * 13 + 61),
            "/p/replays/death-20260101-130101.json");
}

}  // namespace

namespace {

// Refusals come before anything of the run is touched.
TEST(ReplayRefusal, OtherBuildsDamagedFilesAndUsedProfilesAreRefused) {
  const std::string dir = replay_test::TestDir("replay-refusal");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/used");
  std::ofstream(dir + "/used/prefs.sqlite") << "";
  std::ofstream(dir + "/damaged.json") << "{\"format\": \"ringfall-replay\", \"version\": 1";
  const std::string golden = std::string(RINGFALL_TEST_DIR) + "/data/levels_1_3.json";
  struct Case {
    std::string file;
    std::string profileDir;
    bool anyBuild;
  };
  const Case cases[] = {
      {golden, dir + "/fresh", false},  // recorded by another build (any commit but this one)
      {dir + "/damaged.json", "", true},
      {golden, dir + "/used", true},
  };
  for (const Case& c : cases) {
    ringfall::app::CliOptions o;
    o.headless = true;
    o.replay = c.file;
    o.profileDir = c.profileDir;
    if (c.file == golden && !c.anyBuild) {
      const replay::ReplayParse parsed = replay::LoadReplayFile(golden);
      ASSERT_TRUE(parsed.has_value());
      if (parsed->build == replay::BuildVersion()) continue;  // this very build recorded it
    }
    EXPECT_FALSE(ringfall::app::PrepareReplay(o, c.anyBuild).has_value()) << c.file << " in " << c.profileDir;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/fresh/prefs.sqlite"));
  std::filesystem::remove_all(dir);
}

}  // namespace
