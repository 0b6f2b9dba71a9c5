#pragma once
// The start-up scene used until the game scene is registered: it loads the
// player profile and reads every data table, so a headless run shows that
// the save file and the tables are sound.

#include <string>

namespace app {

inline constexpr const char* kBootSceneName = "Boot";

void RegisterBootScene();
// "level 1, coins 0, diamonds 0, ..." from the profile statics.
std::string DescribeProfile();

}  // namespace app
