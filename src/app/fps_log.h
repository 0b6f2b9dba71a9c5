#pragma once
// FpsLog: with --fps-log FILE, one CSV line per frame — the frame number, the
// wall-clock milliseconds since the previous frame (pacing and vsync
// included) and the game's scaled frame time — for looking at frame pacing
// and hitches after a run. Main thread only; written at the frame's
// dispatcher stage and flushed when the run finishes.

#include <string>

namespace ringfall::app {

class FpsLog {
 public:
  // Opens (truncates) the file and starts logging; false with `error` set
  // when the file cannot be written.
  static bool Start(const std::string& path, std::string* error);
  // Stops logging and closes the file; the lines written so far stay.
  static void Stop();
  static bool active();
};

}  // namespace ringfall::app
