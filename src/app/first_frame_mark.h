#pragma once
// Start-up timing: when the environment names a file in
// RINGFALL_FIRST_FRAME_MARK, the program writes the monotonic clock's reading
// (CLOCK_MONOTONIC, nanoseconds, one decimal line) into it once, right after
// its first frame was presented (headless: made). A timing script reads the
// same clock before it starts the program, so the difference is start-up
// exactly, without polling.

namespace ringfall::app {

// Writes the mark the first time it is called in a run; later calls do nothing.
void MarkFirstFrame();

}  // namespace ringfall::app
