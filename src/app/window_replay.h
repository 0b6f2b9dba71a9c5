#pragma once
// Recording and replay in the window. Three modes:
// - --replay FILE: the recorded events and frame times drive the frames;
//   live input is left out; the run ends at the last recorded frame with
//   the result line.
// - --record FILE: the whole session is recorded and written at the end.
// - otherwise a rolling record restarts at every build of the game scene
//   (each round), is copied at every death, and F5 saves the last death as
//   a replay under <profile>/replays (the path shows as a floating tip and in
//   the log).
// In every mode the frame's clock holds still within a frame (FrameClock),
// so what the game reads of time is what a record holds.

#include <memory>
#include <optional>
#include <string>

#include "app/cli_options.h"
#include "app/replay_runner.h"
#include "app/window/window_hooks.h"
#include "engine/core/clock.h"
#include "replay/frame_clock.h"
#include "replay/player.h"
#include "replay/recorder.h"

namespace ringfall::app {

class WindowReplay {
 public:
  WindowReplay() = default;
  ~WindowReplay();
  WindowReplay(const WindowReplay&) = delete;
  WindowReplay& operator=(const WindowReplay&) = delete;

  // Starts the run (PrepareRun, or the replay's preparation); false when it
  // cannot start (the reason is on stderr).
  bool Prepare(const CliOptions& options);
  // After the scenes are registered and before the first load. `real` is
  // the system clock the window measures frames by.
  void Start(const engine::Clock& real);
  // Before each tick; returns the step to tick with.
  float BeforeTick(float measuredDt);
  void AfterTick();
  bool replayDone() const { return player_ && player_->done(); }
  bool replaying() const { return player_ != nullptr; }
  // The window's back key and focus changes, as actions (left out while replaying).
  void Back();
  // Space or Enter: the screen's main button.
  void Confirm();
  void FocusChanged(bool foreground);
  // Sends the hooks' typed text and Backspace through the actions "text"
  // and "backspace" (left out while replaying; the record's are done instead).
  void RouteTextInput(WindowHooks& hooks);
  // F5: saves the last death of a rolling record.
  void SaveLastDeath();
  // Writes the --record file or checks the replay; the exit code.
  int Finish();

  // The file F5 writes for a death recorded at `unixSeconds`.
  static std::string DeathReplayPath(const std::string& profileDir, int64_t unixSeconds);

 private:
  void OnGameSceneBuild();

  CliOptions options_;
  std::optional<ReplayRun> run_;
  std::unique_ptr<replay::Player> player_;
  replay::Recorder recorder_;
  bool rolling_ = false;
  bool firstBuild_ = true;
  const engine::Clock* real_ = nullptr;
  replay::FrameClock frameClock_;
  std::unique_ptr<engine::ManualClock> manual_;
  bool deathPending_ = false;
  int roundHandle_ = 0;
  std::optional<replay::ReplayFile> lastDeath_;
  bool lastDeathSawAd_ = false;
  std::string profileDir_;
  int screenWidth_ = 0;  // the replay's screen, kept whatever the window's size
  int screenHeight_ = 0;
};

}  // namespace ringfall::app
