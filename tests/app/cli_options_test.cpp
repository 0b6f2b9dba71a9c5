/*
 * Passes argument lists, without a program name, to ParseCommandLine and checks the outcome. A
 * good line yields options; help and errors yield none, and carry a message and an exit code
 * instead.
 */
#include "app/cli_options.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ParsesTheDocumentedOptions) {
  const app::CliResult r = app::ParseCommandLine({"--headless", "--autoplay", "--levels", "5", "--seed", "9",
                                                  "--start-level", "12", "--frames", "120", "--lang", "de"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_TRUE(r.options->autoplay);
  EXPECT_EQ(r.options->levels, 5);
  EXPECT_EQ(r.options->seed, 9u);
  // Kept apart from the value, so a seed that was typed can be told from a default one.
  EXPECT_TRUE(r.options->seedGiven);
  EXPECT_EQ(r.options->startLevel, 12);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->lang, "de");
}

TEST(CommandLine, RejectsBadInputWithExitCodeTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--levels", "-1"}, {"--levels", "many"}, {"--frames", "x"}, {"--no-such-flag"},
      {"--server", "https://127.0.0.1:1"},  // needs --ca-file
      {"--ca-file", "/no/such/file.pem"},
  };
  // The first argument labels a failure, since the loop runs many cases.
  for (const auto& args : bad) {
    const app::CliResult r = app::ParseCommandLine(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_FALSE(r.message.empty());
  }
}

TEST(CommandLine, HelpExitsZero) {
  const app::CliResult r = app::ParseCommandLine({"--help"});
  // Missing options alone do not mean an error; the exit code separates help from bad input.
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--autoplay"), std::string::npos);
}

}  // namespace
