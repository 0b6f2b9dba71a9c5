#pragma once
// src/app: the desktop program around the game. It owns the window and
// input (SDL2), the GL renderer behind the engine's Renderer interface,
// text (SDL2_ttf), sound (SDL2_mixer), sprites and screenshots, and drives
// the engine's frame loop once per frame. It may call the engine and the
// game; nothing below it may call it.

#include "app/cli_options.h"

namespace ringfall::app {

enum class DesktopStatus {
  Ok,
  NoDisplay,  // nothing was shown or started; the caller runs headless
  Failed,     // reported on stderr; exit with `exitCode`
};

struct DesktopResult {
  DesktopStatus status = DesktopStatus::Ok;
  int exitCode = 0;
};

// Opens the window, starts the run (profile, seed, language) and ticks the
// engine on the game scene (the preview scene if the game's cannot be
// built) until the window is closed or `--frames` is reached. With
// `--screenshot` it renders offscreen on a fixed step and writes the last
// frame as a PNG. No display: says so in one line and returns NoDisplay;
// no GL 3 context: one error line and exit code 2.
DesktopResult RunDesktop(const CliOptions& options);

}  // namespace ringfall::app
