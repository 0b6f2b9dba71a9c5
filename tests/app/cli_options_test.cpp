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
  for (const auto& args : bad) {
    const app::CliResult r = app::ParseCommandLine(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_FALSE(r.message.empty());
  }
}

TEST(CommandLine, HelpExitsZero) {
  const app::CliResult r = app::ParseCommandLine({"--help"});
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--autoplay"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLine, WindowSizeAndInterfaceInspection) {
  struct Case {
    const char* size;
    bool ok;
    int width, height;
  };
  const Case cases[] = {
      {"960x540", true, 960, 540},    {"540X960", true, 540, 960},  {"2560x1080", true, 2560, 1080},
      {"320x320", true, 320, 320},    {"319x540", false, 0, 0},     {"960x", false, 0, 0},
      {"x540", false, 0, 0},          {"960*540", false, 0, 0},     {"-960x540", false, 0, 0},
      {"99999999x5", false, 0, 0},    {"20000x1000", false, 0, 0},  {"960x540x2", false, 0, 0},
  };
  for (const Case& c : cases) {
    const app::CliResult r = app::ParseCommandLine({"--window-size", c.size, "--ui-dump", "/tmp/ui.json"});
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
  EXPECT_EQ(app::ParseCommandLine({}).options->windowWidth, 0);  // the default window
}

TEST(CommandLine, ScreenNamesAreChecked) {
  EXPECT_EQ(app::ParseCommandLine({"--screen", "shop"}).options->screen, "shop");
  const app::CliResult bad = app::ParseCommandLine({"--screen", "nowhere"});
  EXPECT_FALSE(bad.options);
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace
