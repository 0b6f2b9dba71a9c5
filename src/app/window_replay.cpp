/*
 * Runs the window's frames either from a replay file or from live play that is being recorded.
 * Prepare picks the mode, Start installs the clock, BeforeTick and AfterTick surround each tick,
 * and Finish gives the exit code. A set player_ marks a replay, while rolling_ separates the
 * per-round record from the whole-session one. Live input is performed as named actions, and only
 * while no replay is running.
 */
#include "app/window_replay.h"

#include <cstdio>
#include <filesystem>

#include "app/profile_location.h"
#include "app/program.h"
#include "app/window/app_events.h"
#include "ball/round_events.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/scene/scene_manager.h"
#include "menus/tip_bubble.h"
#include "replay/actions.h"
#include "replay/local_services.h"
#include "replay/replay_file.h"
#include "replay/run_state.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"

using ringfall::round::BallController;

namespace ringfall::app {

WindowReplay::~WindowReplay() {
  // The handle stays 0 unless the rolling mode subscribed. The callback captures this, so it must
  // be gone before the object is.
  if (roundHandle_) RoundEvents::Unsubscribe(roundHandle_);
  recorder_.Stop();
  player_.reset();
  replay::Actions::Unregister("back");
  replay::Actions::Unregister("focus");
  replay::Actions::Unregister("text");
  replay::Actions::Unregister("backspace");
  // The installed clock is frameClock_ or manual_, members that die with this object.
  engine::Time::SetClock(nullptr);
}

bool WindowReplay::Prepare(const CliOptions& options) {
  options_ = options;
  replay::Actions::Register("back", [](const replay::Action&) { AppEvents::Back(); });
  replay::Actions::Register("focus", [](const replay::Action& a) { AppEvents::FocusChanged(a.number != 0); });
  if (!options.replay.empty()) {
    run_ = PrepareReplay(options);
    // Returning here leaves rolling_ false, so SaveLastDeath does nothing during a replay.
    return run_.has_value();
  }
  if (!PrepareRun(options)) return false;
  // With no directory resolved this is empty, and DeathReplayPath then yields a path relative to
  // the working directory.
  profileDir_ = ResolveProfileDir(options.profileDir).value_or("");
  rolling_ = options.record.empty();
  return true;
}

void WindowReplay::Start(const engine::Clock& real) {
  // Only the address is kept: the clock must outlive the live run, since BeforeTick samples it.
  real_ = &real;
  if (run_) {
    const replay::ReplayFile& f = run_->file;
    // A file without frames has only a start time, so its clock is advanced by each step;
    // otherwise every frame sets the clock to its recorded time.
    if (f.frames.empty()) {
      manual_ = std::make_unique<engine::ManualClock>(f.startUnix);
      engine::Time::SetClock(manual_.get());
    } else {
      frameClock_.Set(replay::StartTime(f));
      engine::Time::SetClock(&frameClock_);
    }
    screenWidth_ = f.screenWidth;
    screenHeight_ = f.screenHeight;
    if (f.configLoaded) replay::StartServicesBeforeScene();
    player_ = std::make_unique<replay::Player>(f);
    player_->Begin();
    return;
  }
  // A first sample with a zero step gives the first scene load a held clock too.
  frameClock_.Set(replay::FrameClock::Sample(real, 0.0f));
  engine::Time::SetClock(&frameClock_);
  if (rolling_) {
    // Wrapping the builder lets the header capture the random state and engine time before the
    // build can change them.
    engine::SceneManager::RegisterScene(ringfall::scenes::kGameSceneName, [this] {
      OnGameSceneBuild();
      ringfall::scenes::BuildGameScene();
    });
    roundHandle_ = RoundEvents::Subscribe([this](std::string_view line) {
      // Only a flag is set here; AfterTick makes the copy, once the tick in which the ball died is
      // over.
      if (line.rfind("death level", 0) == 0) deathPending_ = true;
    });
  } else {
    recorder_.Begin(RecordHeader(options_, false));
  }
}

void WindowReplay::OnGameSceneBuild() {
  // Each build is a round's start: the record starts afresh from here, with
  // what a replay needs to start at this point of the session.
  CliOptions o = options_;
  // A profile reset belongs to the session's first round only; later rounds start from the profile
  // as play has left it.
  o.resetProfile = options_.resetProfile && firstBuild_;
  firstBuild_ = false;
  replay::ReplayFile header = RecordHeader(o, !replay::LocalServicesOnly());
  header.roundState = BallController::roundState;
  header.random = engine::Random::SaveState();
  header.time = replay::CaptureEngineTime();
  header.configLoaded = replay::ConfigurationLoaded();
  recorder_.Begin(std::move(header));
}

float WindowReplay::BeforeTick(float measuredDt) {
  if (player_) {
    // The game sees the recorded screen (the window only shows it).
    if (screenWidth_ > 0 && screenHeight_ > 0) engine::Device::SetScreenSize(screenWidth_, screenHeight_);
    const replay::FrameTime t = player_->BeforeTick();
    // Reads the size back after the player's step, so a change made there is what the next frame
    // restores.
    screenWidth_ = engine::Device::screenWidth();
    screenHeight_ = engine::Device::screenHeight();
    if (manual_) {
      manual_->Advance(t.dt);
    } else {
      frameClock_.Set(t);
    }
    return t.dt;
  }
  const replay::FrameTime t = replay::FrameClock::Sample(*real_, measuredDt);
  frameClock_.Set(t);
  // The recorder gets the same sample the clock was set to, so the record and the game agree on
  // the frame's time.
  recorder_.BeforeTick(&t);
  return measuredDt;
}

void WindowReplay::AfterTick() {
  if (!deathPending_) return;
  deathPending_ = false;
  // A newer death replaces the older copy, and several deaths within one tick make a single copy.
  lastDeath_ = recorder_.Take();
  lastDeathSawAd_ = recorder_.sawAd();
}

void WindowReplay::Back() {
  if (!player_) replay::Actions::Perform({"back", "", 0});
}

void WindowReplay::Confirm() {
  if (!player_) replay::Actions::Perform({"confirm", "", 0});
}

void WindowReplay::FocusChanged(bool foreground) {
  // The flag travels as the action's number, which the "focus" handler turns back with a test
  // against 0.
  if (!player_) replay::Actions::Perform({"focus", "", foreground ? 1 : 0});
}

void WindowReplay::RouteTextInput(WindowHooks& hooks) {
  // Copies, taken before the hooks are replaced below. Reading hooks.onText inside the action
  // would find the replacement, which performs the action again without end.
  const auto text = hooks.onText;
  const auto backspace = hooks.onBackspace;
  replay::Actions::Register("text", [text](const replay::Action& a) {
    if (text) text(a.text);
  });
  replay::Actions::Register("backspace", [backspace](const replay::Action&) {
    if (backspace) backspace();
  });
  hooks.onText = [this](std::string_view utf8) {
    if (!player_) replay::Actions::Perform({"text", std::string(utf8), 0});
  };
  hooks.onBackspace = [this] {
    if (!player_) replay::Actions::Perform({"backspace", "", 0});
  };
}

std::string WindowReplay::DeathReplayPath(const std::string& profileDir, int64_t unixSeconds) {
  const engine::LocalDateTime t = engine::CivilFromUnixUtc(unixSeconds);
  char name[64];
  // Fields are UTC and zero-padded, so names sort by time: 7 h 5 min 9 s ends in 070509.
  std::snprintf(name, sizeof name, "death-%04d%02d%02d-%02d%02d%02d.json", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return (std::filesystem::path(profileDir) / "replays" / name).string();
}

void WindowReplay::SaveLastDeath() {
  if (!rolling_) return;
  if (!lastDeath_) {
    ringfall::menus::ShowTip("No death to save yet");
    engine::Log::Info("[Replay] no death to save yet");
    return;
  }
  // The name carries the moment of saving, not of the death. The copy is kept, so a later second
  // press writes another file.
  const std::string path = DeathReplayPath(profileDir_, engine::Time::clock().UnixSeconds());
  if (auto saved = replay::SaveReplayFile(path, *lastDeath_); !saved) {
    ringfall::menus::ShowTip("Replay not saved");
    engine::Log::Error("[Replay] the last death was not saved: " + saved.error());
    return;
  }
  ringfall::menus::ShowTip("Replay saved: " + path);
  engine::Log::Info("[Replay] last death saved: " + path);
  std::printf("ringfall: last death saved as %s (play it with --replay)%s\n", path.c_str(),
              lastDeathSawAd_ ? "; an ad showed in that round, which a replay leaves out" : "");
  std::fflush(stdout);
}

// Exit codes: 0 for success, 1 when the record could not be written, 3 when a replay differs or
// stopped before its last frame.
int WindowReplay::Finish() {
  if (player_) {
    const replay::ReplayCheck check = player_->Finish();
    std::string message = check.message;
    if (!check.ok && run_->file.live) message += " (recorded with ads and the network on, which a replay leaves out)";
    // An early stop replaces the check's message.
    if (!player_->done())
      message = "replay stopped at frame " + std::to_string(player_->frame()) + " of " +
                std::to_string(run_->file.expect.frame);
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    return check.ok && player_->done() ? 0 : 3;
  }
  if (!rolling_) {
    recorder_.Stop();
    return SaveRecord(options_.record, recorder_.Take()) ? 0 : 1;
  }
  return 0;
}

}  // namespace ringfall::app
