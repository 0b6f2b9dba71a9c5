/*
 * Exercises vibration and the rating prompt through replaceable static hooks and a recording
 * bridge, with a log capture to show which route a call took. The hooks outlive each test and
 * capture its locals by reference, so they are set back to null before the test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "platform/game_plugin.h"
#include "platform/internal_util.h"

namespace {

using engine::LogCapture;
using engine::LogType;

// Flattens each call into one string, the method and then its arguments, so a start with 20, 0 and
// -1 becomes "start 20 0 -1".
struct RecordingBridge : BridgeObject {
  void Call(const std::string& method, const std::vector<int>& args) override {
    calls.push_back(method);
    for (int a : args) calls.back() += " " + std::to_string(a);
  }
  std::vector<std::string> calls;
};

TEST(DeviceServices, DesktopVibrationLogsAndShakes) {
  LogCapture log;
  std::vector<int> shake;
  InternalUtil::onVibrate = [&](int ms, int delay, int repeat) { shake = {ms, delay, repeat}; };
  InternalUtil::Initialize();
  EXPECT_TRUE(InternalUtil::Instance().vibrate_start(20, 0, -1));
  InternalUtil::Instance().vibrate_stop();
  InternalUtil::onVibrate = nullptr;
  EXPECT_EQ(log.Count(LogType::Info, "[InternalUtil] Initialize ..."), 1);
  EXPECT_EQ(log.Count(LogType::Info, "[InternalUtil] vibrate ..."), 1);
  EXPECT_EQ(shake, (std::vector<int>{20, 0, -1}));
  EXPECT_EQ(&InternalUtil::Instance(), &InternalUtil::Instance());
}

TEST(DeviceServices, AndroidVibrationNeedsABoundBridge) {
  // Built directly rather than through Instance, so the test controls its bridge from the unbound
  // state onwards.
  AndroidUtil util;
  LogCapture log;
  bool shook = false;
  InternalUtil::onVibrate = [&](int, int, int) { shook = true; };
  // Without a bridge the start reports false, and neither call logs or falls back to the desktop
  // hook.
  EXPECT_FALSE(util.vibrate_start(20, 0, -1));
  util.vibrate_stop();
  EXPECT_FALSE(shook);
  EXPECT_TRUE(log.Lines().empty());

  auto bridge = std::make_shared<RecordingBridge>();
  util._vibrateUtil = bridge;
  EXPECT_TRUE(util.vibrate_start(20, 0, -1));
  util.vibrate_stop();
  InternalUtil::onVibrate = nullptr;
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"start 20 0 -1", "stop"}));
  // With a bridge bound, the calls go there and the desktop hook still stays silent.
  EXPECT_FALSE(shook);
}

TEST(DeviceServices, RatingPromptGoesToTheInterfaceElseTheLog) {
  {
    LogCapture log;
    GamePlugin::showCommentPrompt();
    EXPECT_EQ(log.Count(LogType::Info, "[GamePlugin] rating prompt"), 1);
  }
  std::string shown;
  GamePlugin::onCommentPrompt = [&](const std::string& text) { shown = text; };
  LogCapture log;
  GamePlugin::showCommentPrompt();
  GamePlugin::onCommentPrompt = nullptr;
  EXPECT_EQ(shown, GamePlugin::kCommentPromptText);
  // The hook replaces the log line: once it is set, the prompt text goes to it and nothing is
  // logged.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
