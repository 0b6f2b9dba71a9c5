/*
 * Runs the whole desktop program inside the test process and judges it by its status, its exit
 * code and the files it leaves: a PNG of the last frame and a JSON list of the widgets. Each test
 * builds its options from Shot or by hand, calls RunDesktop and then reads those files back. The
 * profile, the installed ad SDK and the SDL driver variable are shared by the process, so a test
 * that changes them has to put them back. Tests that need real drawing skip when no GL window can
 * be opened.
 */
#include "app/desktop_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "ads/sdk/simulated_ad_sdk.h"
#include "app/image/png_file.h"
#include "app/window/window.h"
#include "profile/profile.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a default profile, and restores the profile and
// SDL_VIDEODRIVER afterwards, so that tests can run in one process in any order.
class DesktopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep parallel runs out of each other's folders.
    dir_ = fs::temp_directory_path() / ("ringfall-desktop-" + std::to_string(::getpid()) + "-" +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ringfall::profile::Current().RestoreDefaults();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because a later setenv may invalidate the pointer from getenv. The flag
    // beside it tells an unset variable from an empty one, which TearDown must restore
    // differently.
    savedDriver_ = driver ? driver : "";
    hadDriver_ = driver != nullptr;
  }
  void TearDown() override {
    if (hadDriver_) setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    ringfall::profile::Current().RestoreDefaults();
    fs::remove_all(dir_);
  }
  CliOptions Shot(const std::string& file, int frames) const {
    CliOptions o;
    o.screenshot = (dir_ / file).string();
    o.frames = frames;
    o.seed = 5;
    o.profileDir = (dir_ / "profile").string();
    return o;
  }
  static bool CanDraw() {
    WindowConfig c;
    c.hidden = true;
    c.acceptHeadlessDriver = true;
    return Window::Open(c).status == WindowStatus::Ok;
  }
  fs::path dir_;
  std::string savedDriver_;
  bool hadDriver_ = false;
};

TEST_F(DesktopRun, ScreenshotShowsTheRenderedFrame) {
  if (!CanDraw()) GTEST_SKIP() << "no GL context here";
  // The launch splash would cover the frame looked at here: it closes at once.
  ringfall::ads::sdk::SdkSettings settings = ringfall::ads::sdk::LoadAdSdkSettings();
  settings.placements["splash-main"].showSeconds = 0.0;
  ringfall::ads::sdk::SimulatedAdSdk::Install(ringfall::ads::sdk::SimulatedAdSdk::Create(settings));
  const DesktopResult a = RunDesktop(Shot("a.png", 45));
  // Taken out before the first ASSERT, because a failed ASSERT leaves the test at once and would
  // leave this SDK installed for the tests that follow.
  ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
  ASSERT_EQ(a.status, DesktopStatus::Ok);
  EXPECT_EQ(a.exitCode, 0);
  const auto img = LoadPng((dir_ / "a.png").string());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 540);
  EXPECT_EQ(img->height, 960);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img->pixels.size(); i += 4) {
    // Packs the three colour bytes into one number, 0xRRGGBB, so the set counts distinct colours;
    // alpha is left out.
    colours.insert(img->pixels[i] << 16 | img->pixels[i + 1] << 8 | img->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 2000u) << "a gradient, a lit tower, a ball and the interface, not a blank";
  // The whole program is not repeatable to the pixel (its network clients
  // answer on their own threads); the scene is, see PreviewScene tests.
  ASSERT_EQ(RunDesktop(Shot("b.png", 2)).status, DesktopStatus::Ok);
  EXPECT_TRUE(fs::exists(dir_ / "b.png")) << "a second run in the same process works too";
}

TEST_F(DesktopRun, WindowSizeScreenAndInterfaceDump) {
  if (!CanDraw()) GTEST_SKIP() << "no GL context here";
  ringfall::ads::sdk::SdkSettings settings = ringfall::ads::sdk::LoadAdSdkSettings();
  settings.placements["splash-main"].showSeconds = 0.0;
  ringfall::ads::sdk::SimulatedAdSdk::Install(ringfall::ads::sdk::SimulatedAdSdk::Create(settings));
  CliOptions o = Shot("wide.png", 20);
  // Wider than high, unlike the 540 x 960 expected in the test above, so the panel has to fit a
  // landscape window.
  o.windowWidth = 960;
  o.windowHeight = 540;
  o.screen = "settings";
  o.uiDump = (dir_ / "ui.json").string();
  const DesktopResult r = RunDesktop(o);
  ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
  ASSERT_EQ(r.status, DesktopStatus::Ok);
  const auto img = LoadPng((dir_ / "wide.png").string());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 960);
  EXPECT_EQ(img->height, 540);
  std::ifstream in(dir_ / "ui.json");
  // With exceptions turned off, a missing or broken file gives a discarded value, which the next
  // line turns into an ordinary test failure.
  const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["window"]["width"], 960);
  EXPECT_EQ(dump["window"]["height"], 540);
  int settingsTexts = 0;
  for (const auto& w : dump["widgets"]) {
    // Only texts whose path contains settingBox are measured; they are counted too, since a loop
    // that matched nothing would otherwise pass.
    if (w["kind"] != "text" || w["path"].get<std::string>().find("settingBox") == std::string::npos) continue;
    ++settingsTexts;
    const auto& rect = w["rect"];
    EXPECT_GE(rect["x"].get<float>(), 0.0f) << w.dump();
    EXPECT_GE(rect["y"].get<float>(), 0.0f) << w.dump();
    // Left edge plus width must stay within 960: a text at x 900 may be at most 60 wide.
    EXPECT_LE(rect["x"].get<float>() + rect["width"].get<float>(), 960.0f) << w.dump();
    EXPECT_LE(rect["y"].get<float>() + rect["height"].get<float>(), 540.0f) << w.dump();
    EXPECT_GT(w["fontSize"].get<float>(), 8.0f) << w.dump();
  }
  EXPECT_GE(settingsTexts, 3) << "the settings panel opened and its texts were listed";
}

TEST_F(DesktopRun, NoDisplayFallsBackAndAScreenshotWithoutGlIsExitTwo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // SDL's driver that has no display and no GL
  CliOptions windowed;
  windowed.profileDir = (dir_ / "profile").string();
  // No screenshot is asked for here, so the lack of a display is reported as NoDisplay, which a
  // caller can answer with another mode. The same lack with a screenshot requested is a failure
  // with exit code 2.
  const DesktopResult fallback = RunDesktop(windowed);
  EXPECT_EQ(fallback.status, DesktopStatus::NoDisplay);
  EXPECT_FALSE(fs::exists(dir_ / "profile")) << "nothing started before the fallback";
  const DesktopResult shot = RunDesktop(Shot("c.png", 1));
  EXPECT_EQ(shot.status, DesktopStatus::Failed);
  EXPECT_EQ(shot.exitCode, 2);
  EXPECT_FALSE(fs::exists(dir_ / "c.png"));
}

TEST_F(DesktopRun, UnwritableScreenshotIsAnError) {
  if (!CanDraw()) GTEST_SKIP() << "no GL context here";
  CliOptions o = Shot("x.png", 1);
  // The parent folder is never created, so the run can draw but not save. That gives exit code 1,
  // distinct from the 2 for having no GL.
  o.screenshot = (dir_ / "missing-folder" / "x.png").string();
  const DesktopResult r = RunDesktop(o);
  EXPECT_EQ(r.status, DesktopStatus::Failed);
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
}  // namespace ringfall::app
