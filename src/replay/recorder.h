#pragma once
// Recorder: notes every input event the pointer queue takes in (through the
// input seam), every action, every round event and, for the window, every
// frame's clock, frame by frame. One may be active at a time; actions
// performed through Actions::Perform go to it.

#include <cstdint>

#include "replay/replay_file.h"

namespace replay {

class Recorder {
 public:
  Recorder() = default;
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Starts recording from `header` (what the run starts from); a recorder
  // already recording starts afresh (a rolling record at each round).
  void Begin(ReplayFile header);
  // Right before each tick. `time`: the frame's clock values, for runs that
  // are not on a fixed step (else null).
  void BeforeTick(const FrameTime* time = nullptr);
  void Note(const Action& action);
  // The record so far with the end state of now.
  ReplayFile Take() const;
  // Stops listening; Take still works.
  void Stop();

  bool recording() const { return recording_; }
  int64_t frame() const { return frame_; }
  // The ball controller's state was "ad open" in some frame.
  bool sawAd() const { return sawAd_; }

  static Recorder* Active();

 private:
  ReplayFile file_;
  int64_t frame_ = 0;
  bool recording_ = false;
  bool sawAd_ = false;
  int roundHandle_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace replay
