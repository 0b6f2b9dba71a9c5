/*
 * These tests check the desktop behaviour of vibration and the rating prompt, which show up as log
 * lines or as calls to a static hook. Each test sets a hook, triggers the call and compares what
 * the hook or the LogCapture received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "platform/store_rating_prompt.h"
#include "platform/vibration.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using ringfall::platform::StoreRatingPrompt;
using ringfall::platform::Vibration;

TEST(DeviceServices, DesktopVibrationLogsAndShakes) {
  LogCapture log;
  std::vector<int> shake;
  Vibration::onVibrate = [&](int ms, int delay, int repeat) { shake = {ms, delay, repeat}; };
  Vibration::Initialize();
  EXPECT_TRUE(Vibration::Start(20, 0, -1));
  Vibration::Stop();
  // The hook is static and captures a local by reference, so it must be cleared before the test
  // returns.
  Vibration::onVibrate = nullptr;
  EXPECT_EQ(log.Count(LogType::Info, "[InternalUtil] Initialize ..."), 1);
  EXPECT_EQ(log.Count(LogType::Info, "[InternalUtil] vibrate ..."), 1);
  EXPECT_EQ(shake, (std::vector<int>{20, 0, -1}));
}

TEST(DeviceServices, RatingPromptGoesToTheInterfaceElseTheLog) {
  {
    // Without a hook the prompt goes to the log; this capture ends with its block, so the later
    // one sees the second Show() alone.
    LogCapture log;
    StoreRatingPrompt::Show();
    EXPECT_EQ(log.Count(LogType::Info, "[GamePlugin] rating prompt"), 1);
  }
  std::string shown;
  StoreRatingPrompt::onShow = [&](const std::string& text) { shown = text; };
  LogCapture log;
  StoreRatingPrompt::Show();
  StoreRatingPrompt::onShow = nullptr;
  EXPECT_EQ(shown, StoreRatingPrompt::kText);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
