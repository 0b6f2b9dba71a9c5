#pragma once
// --ui-dump: the interface as the last frame showed it, as JSON (the window
// size and every visible widget with its path, kind, screen rectangle in
// pixels, drawn alpha, text, font size and whether it is clipped).

#include <string>

#include "engine/ui/ui_inspector.h"

namespace ringfall::app {

std::string UiSnapshotJson(const engine::UiSnapshot& snapshot);
// Writes the current interface to `path`; false with a reason on failure.
bool WriteUiDump(const std::string& path, std::string& error);

}  // namespace ringfall::app
