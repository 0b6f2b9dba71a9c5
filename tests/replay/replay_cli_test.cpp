// The replay flags on the command line, and the name F5 gives a saved death.
#include <gtest/gtest.h>

#include <fstream>

#include "app/cli_options.h"
#include "app/window_replay.h"

namespace {

TEST(ReplayCli, RecordAndReplayFlags) {
  const std::string existing = std::string(RINGFALL_TEST_DIR) + "/data/levels_1_3.json";
  const std::string ca = ::testing::TempDir() + "ringfall-replay-ca.pem";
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
    const app::CliResult r = app::ParseCommandLine(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << r.message;
    EXPECT_EQ(r.options.has_value(), c.exitCode == 0) << r.message;
  }
  const app::CliResult ok = app::ParseCommandLine(cases[0].args);
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->record, "out.json");
  EXPECT_TRUE(ok.options->replay.empty());
}

TEST(ReplayCli, SavedDeathsAreNamedByTheirTime) {
  EXPECT_EQ(app::WindowReplay::DeathReplayPath("/p", 1767225600 + 3600 * 13 + 61),
            "/p/replays/death-20260101-130101.json");
}

}  // namespace
