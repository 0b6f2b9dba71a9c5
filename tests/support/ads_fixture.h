#pragma once
// A clean engine per test with a scripted ad SDK installed: manual clock,
// fixed seed, an in-memory preferences store, a 1080 x 1920 screen, and
// every ad event recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_show_listener.h"
#include "ads/ad_tracking.h"
#include "ads/sdk/simulated_ad_sdk.h"
#include "config/ad_config.h"
#include "config/default_game_config.h"
#include "engine/core/clock.h"

namespace adstest {

struct TrackedEvent {
  std::string name;
  ringfall::ads::AdEventParams params;
};

// What a listener saw, in order ("show", "close", "dismiss", "error", ...).
struct ListenerLog {
  std::vector<std::string> calls;
  int Count(const std::string& call) const;
};
std::shared_ptr<ringfall::ads::AdShowListener> RecordingListener(std::shared_ptr<ListenerLog> log);

inline constexpr const char* kReward = "reward-unit";
inline constexpr const char* kInterstitial = "interstitial-unit";
inline constexpr const char* kBanner = "banner-unit";
inline constexpr const char* kNative = "native-unit";
inline constexpr const char* kSplash = "splash-unit";

// Every kind on, re-entry and splash off, no load time-out.
OrvoGames::Config::AdConfig MediationConfig();
std::shared_ptr<OrvoGames::Config::DefaultGameConfig> GameConfig(int adLoadInterval = 30);

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of `dt` seconds; the wall clock moves with it.
  void Frame(float dt = 1.0f / 60.0f);
  void Frames(int n, float dt = 1.0f / 60.0f);
  // Frames of 1/60 s until `seconds` have passed.
  void Run(double seconds);

  std::vector<std::string> EventNames() const;
  int EventCount(const std::string& name) const;
  const TrackedEvent* LastEvent(const std::string& name) const;

  engine::ManualClock clock;
  std::shared_ptr<ringfall::ads::sdk::SimulatedAdSdk> sdk;
  std::vector<TrackedEvent> events;

 private:
  int observer_ = 0;
};

}  // namespace adstest
