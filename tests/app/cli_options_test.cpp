/*
 * Checks how ParseCommandLine turns a list of arguments, without the program name, into a
 * CliResult. Accepted input fills options; refused input and the help request leave it empty, and
 * exitCode and message then tell the two apart. The tests cover accepted values, the reason given
 * for each refusal, and the limits on window sizes and screen names.
 */
#include "app/cli_options.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ParsesTheDocumentedOptions) {
  const ringfall::app::CliResult r = ringfall::app::ParseCommandLine({"--headless", "--autoplay", "--levels", "5",
                                                                      "--seed", "9", "--start-level", "12", "--frames",
                                                                      "120", "--lang", "de"});
  // Stops the test here on a refusal, as the lines below dereference options.
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_TRUE(r.options->autoplay);
  EXPECT_EQ(r.options->levels, 5);
  EXPECT_EQ(r.options->seed, 9u);
  // Kept apart from the value, since a seed number alone cannot show whether it came from the
  // command line.
  EXPECT_TRUE(r.options->seedGiven);
  EXPECT_EQ(r.options->startLevel, 12);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->lang, "de");
}

TEST(CommandLine, RejectsBadInputWithExitCodeTwo) {
  // An existing folder, used below to show that a record path must not only exist but also be a
  // regular file.
  const std::string folder = ::testing::TempDir();
  // The rows cover different ways to fail: a server needs the https scheme, a host and no user
  // name or password, while a skill must be a finite number with nothing after it. "nan" deserves
  // its own row because every ordered comparison with it is false, so a check for below 0 or above
  // 1 would let it through.
  const struct {
    std::vector<std::string> args;
    const char* said;  // fragment of the one-line reason
  } bad[] = {
      {{"--levels", "-1"}, "--levels"},
      {{"--levels", "many"}, "--levels"},
      {{"--frames", "x"}, "--frames"},
      {{"--no-such-flag"}, "--no-such-flag"},
      {{"--ca-file", "/no/such/file.pem"}, "/no/such/file.pem"},
      {{"--server", "http://127.0.0.1:1"}, "https://"},
      {{"--server", "127.0.0.1:1"}, "https://"},
      {{"--server", "https://"}, "https://"},
      {{"--server", "https://user:pw@127.0.0.1:1"}, "https://"},
      {{"--bot-skill", "nan"}, "0 to 1"},
      {{"--bot-skill", "inf"}, "0 to 1"},
      {{"--bot-skill", "1.5"}, "0 to 1"},
      {{"--bot-skill", "-0.1"}, "0 to 1"},
      {{"--bot-skill", "0.5x"}, "0 to 1"},
      {{"--record", "/dev/full"}, "not a regular file"},
      {{"--record", folder}, "not a regular file"},
      {{"--record", "/no/such/folder/run.json"}, "does not exist"},
      {{"--headless", "--screenshot", "out.png"}, "--headless"},
      {{"--red-packet-panel", "balance"}, "--server"},
  };
  for (const auto& c : bad) {
    // The flag without a value has no second argument, so the size is tested before args[1] is
    // read.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const ringfall::app::CliResult r = ringfall::app::ParseCommandLine(c.args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
  }
}

TEST(CommandLine, AServerNeedsNoCaFileAndASkillInRangePasses) {
  const ringfall::app::CliResult r = ringfall::app::ParseCommandLine(
      {"--server", "https://127.0.0.1:18443", "--bot-skill", "0.25"});
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->server, "https://127.0.0.1:18443");
  EXPECT_TRUE(r.options->caFile.empty());
  EXPECT_FLOAT_EQ(r.options->botSkill, 0.25f);
  // Unlike the refused path in a missing folder, this one names a file in a folder that exists,
  // which is enough.
  const ringfall::app::CliResult record = ringfall::app::ParseCommandLine(
      {"--record", ::testing::TempDir() + "/run.json"});
  ASSERT_TRUE(record.options) << record.message;
}

TEST(CommandLine, HelpExitsZero) {
  const ringfall::app::CliResult r = ringfall::app::ParseCommandLine({"--help"});
  // Help yields no options, just like an error, so a caller has to look at the exit code: 0 here,
  // 2 for bad input.
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--autoplay"), std::string::npos);
  // Where the data and the profile are looked for.
  EXPECT_NE(r.message.find("RINGFALL_RESOURCES=DIR"), std::string::npos);
  EXPECT_NE(r.message.find("share/ringfall"), std::string::npos);
  EXPECT_NE(r.message.find("~/.local/share/ringfall"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLine, WindowSizeAndInterfaceInspection) {
  struct Case {
    const char* size;
    bool ok;
    int width, height;
  };
  // Either case of x separates the numbers. 320 is the smallest side accepted, as 319 fails, and
  // 20000 is too large. Missing, signed or extra parts are refused, and the zeros in those rows
  // are never compared.
  const Case cases[] = {
      {"960x540", true, 960, 540}, {"540X960", true, 540, 960}, {"2560x1080", true, 2560, 1080},
      {"320x320", true, 320, 320}, {"319x540", false, 0, 0},    {"960x", false, 0, 0},
      {"x540", false, 0, 0},       {"960*540", false, 0, 0},    {"-960x540", false, 0, 0},
      {"99999999x5", false, 0, 0}, {"20000x1000", false, 0, 0}, {"960x540x2", false, 0, 0},
  };
  for (const Case& c : cases) {
    const ringfall::app::CliResult r = ringfall::app::ParseCommandLine(
        {"--window-size", c.size, "--ui-dump", "/tmp/ui.json"});
    // The assertion ends the whole test on a mismatch, so the code below never dereferences empty
    // options.
    ASSERT_EQ(static_cast<bool>(r.options), c.ok) << c.size << ": " << r.message;
    if (!c.ok) {
      EXPECT_EQ(r.exitCode, 2) << c.size;
      EXPECT_NE(r.message.find("--window-size"), std::string::npos) << c.size;
      continue;
    }
    EXPECT_EQ(r.options->windowWidth, c.width) << c.size;
    EXPECT_EQ(r.options->windowHeight, c.height) << c.size;
    EXPECT_EQ(r.options->uiDump, "/tmp/ui.json");
  }
  // No arguments at all are valid, and a width of 0 stands for no size requested.
  EXPECT_EQ(ringfall::app::ParseCommandLine({}).options->windowWidth, 0);  // the default window
}

TEST(CommandLine, ScreenNamesAreChecked) {
  EXPECT_EQ(ringfall::app::ParseCommandLine({"--screen", "shop"}).options->screen, "shop");
  // An unknown screen name is refused while parsing, with the same exit code as other bad input.
  const ringfall::app::CliResult bad = ringfall::app::ParseCommandLine({"--screen", "nowhere"});
  EXPECT_FALSE(bad.options);
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace
