#pragma once
// Player: plays a replay file's events back. Before each tick it does the
// actions recorded for that frame and gives the frame's clock; at the tick's
// input stage it feeds the recorded input events in place of live ones. At
// the end it compares the run's state and round events with the recorded.

#include <cstddef>
#include <string>

#include "replay/replay_file.h"

namespace replay {

struct ReplayCheck {
  bool ok = false;
  std::string message;  // "replay ok: frame F, level L, score S, layer N" or what differed
  RunState played;
  std::vector<RoundLine> rounds;
};

class Player {
 public:
  explicit Player(ReplayFile file);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Installs the input feed and listens to round events.
  void Begin();
  bool done() const { return frame_ >= file_.expect.frame; }
  int64_t frame() const { return frame_; }
  // Runs the coming frame's actions and gives its clock values: the recorded
  // frame times, or for a fixed-step run only the step (the caller moves a
  // manual clock from the start time, as the recording run did).
  FrameTime BeforeTick();
  bool fixedStep() const { return file_.frames.empty(); }
  // Runs the actions recorded after the last tick, stops feeding and
  // compares.
  ReplayCheck Finish();

  const ReplayFile& file() const { return file_; }

 private:
  void Stop();

  ReplayFile file_;
  int64_t frame_ = 0;
  std::size_t nextAction_ = 0;
  std::size_t nextInput_ = 0;
  std::vector<RoundLine> rounds_;
  int roundHandle_ = 0;
  bool active_ = false;
};

}  // namespace replay
