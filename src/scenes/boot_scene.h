#pragma once
// The program's scenes: the game scene "Game" (the tower's steps and the
// ball's), and the start-up scene "Boot", which only loads the player
// profile and reads every data table (a check of the save file and tables).

#include <string>

namespace ringfall::scenes {

inline constexpr const char* kBootSceneName = "Boot";

// Registers both scenes.
void RegisterBootScene();
// "level 1, coins 0, diamonds 0, ..." from the profile statics.
std::string DescribeProfile();

}  // namespace ringfall::scenes
