// The window shows the simulated SDK's ads: the splash covers the first
// frames after launch.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "ads/sdk/simulated_ad_sdk.h"
#include "app/desktop_app.h"
#include "app/image/png_file.h"
#include "app/window/window.h"
#include "profile/profile.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

// Opens a hidden window and keeps nothing but the status: the result is a temporary that ends with
// the return statement, before RunDesktop opens a window of its own.
bool CanDraw() {
  WindowConfig c;
  c.hidden = true;
  c.acceptHeadlessDriver = true;
  return Window::Open(c).status == WindowStatus::Ok;
}

// Share of pixels as dark as the ad panel (the game's backgrounds are brighter).
double DarkShare(const RgbaImage& img) {
  size_t dark = 0;
  const size_t n = img.pixels.size() / 4;
  // Steps over four bytes per pixel and adds 1 when red, green and blue are all under their
  // limits; alpha is not looked at.
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    dark += img.pixels[i] < 50 && img.pixels[i + 1] < 50 && img.pixels[i + 2] < 60;
  }
  return n ? static_cast<double>(dark) / static_cast<double>(n) : 0.0;
}

TEST(DesktopAds, TheSplashCoversTheGameAtLaunchAndGoesAfterItsCountdown) {
  if (!CanDraw()) GTEST_SKIP() << "no GL context here";
  std::string pattern = (fs::temp_directory_path() / "ringfall-desktop-ads-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in pattern, so dir may only be taken from
  // it afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  ringfall::profile::Current().RestoreDefaults();
  ringfall::ads::sdk::SdkSettings settings = ringfall::ads::sdk::LoadAdSdkSettings();
  // At 60 frames a second, 10 frames last about 0.17 s, inside this half second, and 70 last about
  // 1.17 s, past it.
  settings.placements["splash-main"].showSeconds = 0.5;
  struct Case {
    int frames;
    bool covered;
  };
  for (const Case c : {Case{10, true}, Case{70, false}}) {
    SCOPED_TRACE(c.frames);
    auto sdk = ringfall::ads::sdk::SimulatedAdSdk::Create(settings);
    // A new SDK for each case starts its splash count afresh, so one show is expected both times.
    ringfall::ads::sdk::SimulatedAdSdk::Install(sdk);
    CliOptions o;
    o.screenshot = (dir / "shot.png").string();
    o.frames = c.frames;
    o.seed = 5;
    // Each launch gets its own profile folder, so the second does not read what the first one
    // saved.
    o.profileDir = (dir / ("profile" + std::to_string(c.frames))).string();
    ASSERT_EQ(RunDesktop(o).status, DesktopStatus::Ok);
    EXPECT_EQ(sdk->SplashShows(), 1);
    const auto img = LoadPng(o.screenshot);
    ASSERT_TRUE(img);
    if (c.covered) {
      EXPECT_GT(DarkShare(*img), 0.8) << "the splash panel over the home screen";
    } else {
      EXPECT_LT(DarkShare(*img), 0.5) << "the home screen again";
    }
  }
  ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
  ringfall::profile::Current().RestoreDefaults();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ringfall::app
