#pragma once
// The program's start-up: applies the command line to the engine (seed,
// language, profile store, server, resources) and registers the scenes; the
// headless run goes on here, the window's loop in desktop_app.h.

#include "app/cli_options.h"

namespace ringfall::app {

// A headless run from start-up to shutdown; its exit code.
int RunProgram(const CliOptions& options);

// Start-up shared by the headless runner and the window; false with a
// message on stderr when the run cannot start.
bool PrepareRun(const CliOptions& options);
void FinishRun();

}  // namespace ringfall::app
