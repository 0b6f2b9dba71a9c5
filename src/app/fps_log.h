#pragma once
// FpsLog: with --fps-log FILE, one CSV line per frame — the frame number, the
// wall-clock milliseconds since the previous frame (pacing and vsync
// included) and the game's scaled frame time — for looking at frame pacing
// and hitches after a run. Main thread only; written at the frame's
// dispatcher stage and flushed when the run finishes.

#include <string>

#include <tl/expected.hpp>

namespace ringfall::app {

class FpsLog {
 public:
  // Opens (truncates) the file and starts logging, or says why the file
  // cannot be written.
  static tl::expected<void, std::string> Start(const std::string& path);
  // Stops logging and closes the file; the lines written so far stay.
  static void Stop();
  static bool active();
};

}  // namespace ringfall::app
