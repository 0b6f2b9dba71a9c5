#pragma once
// Runs the game without a window at full speed on a fixed step.

#include "app/cli_options.h"

namespace app {

inline constexpr float kHeadlessStep = 1.0f / 60.0f;

// Loads the first scene, ticks the engine until the frame limit and prints
// what was loaded. Returns the exit code.
int RunHeadless(const CliOptions& options);

}  // namespace app
