#pragma once
// The program's start-up: applies the command line to the engine (seed,
// language, profile store, resources), registers the scenes and runs the
// headless runner or the window.

#include "app/cli_options.h"

namespace app {

// Exit code of the whole run.
int RunProgram(const CliOptions& options);

// Start-up shared by the headless runner and the window; false with a
// message on stderr when the run cannot start.
bool PrepareRun(const CliOptions& options);
void FinishRun();

}  // namespace app
