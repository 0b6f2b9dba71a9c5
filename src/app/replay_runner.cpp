/*
 * Starts records and plays replays back. PrepareReplay checks the file, turns it into run options,
 * writes the recorded profile into a store and brings the engine to the recorded state;
 * PlayReplayHeadless then ticks the engine on a replaced clock and compares the end.
 * RunReplayProgram chains the two. Order matters: the profile is stored before PrepareRun, and the
 * round, random and time state is set after it. A ReplayRun owns its temporary folder, which goes
 * when the run is destroyed.
 */
#include "app/replay_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/headless_runner.h"
#include "app/profile_location.h"
#include "app/program.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/thread_pool.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "profile/profile.h"
#include "replay/build_version.h"
#include "replay/frame_clock.h"
#include "replay/local_services.h"
#include "replay/player.h"
#include "replay/run_state.h"
#include "round/ball_controller.h"
#include "scenes/boot_scene.h"
#include "scenes/game_scene.h"

using ringfall::round::BallController;

namespace ringfall::app {
namespace {

// mkdtemp replaces the six X's in place and creates the folder, so it needs the string's writable
// buffer. An empty result means failure.
std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-replay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "";
  return pattern;
}

}  // namespace

// An empty tempDir means the folder was given by the caller and stays. The error_code overload
// keeps a failed removal from throwing out of the destructor.
ReplayRun::~ReplayRun() {
  if (tempDir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(tempDir, ec);
}

replay::ReplayFile RecordHeader(const CliOptions& options, bool live) {
  replay::ReplayFile f;
  f.build = replay::BuildVersion();
  f.seed = options.seed;
  f.settings.startLevel = options.startLevel;
  f.settings.levels = options.levels;
  f.settings.lang = options.lang;
  f.settings.resetProfile = options.resetProfile;
  f.settings.autoplay = options.autoplay;
  f.live = live;
  f.step = kHeadlessStep;  // runs without frame times move on this step
  // Wall time and running time are both read from the engine's current clock, so the caller must
  // have its clock installed by now.
  f.startUnix = engine::Time::clock().UnixSeconds();
  f.startReal = engine::Time::clock().RealSeconds();
  f.profile = replay::SnapshotProfile();
  f.screenWidth = engine::Device::screenWidth();
  f.screenHeight = engine::Device::screenHeight();
  return f;
}

std::optional<ReplayRun> PrepareReplay(const CliOptions& given, bool anyBuild) {
  replay::ReplayParse parsed = replay::LoadReplayFile(given.replay);
  if (!parsed) {
    std::fprintf(stderr, "ringfall: replay refused: %s\n", parsed.error().c_str());
    return std::nullopt;
  }
  if (!anyBuild && parsed->build != replay::BuildVersion()) {
    std::fprintf(stderr, "ringfall: replay refused: %s was recorded by build %s; this is build %s\n",
                 given.replay.c_str(), parsed->build.c_str(), replay::BuildVersion().c_str());
    return std::nullopt;
  }
  // Built before the folder is made, so each early return below destroys it and removes a
  // temporary folder already created. `f` and `o` refer into this object.
  std::optional<ReplayRun> run(std::in_place);
  run->file = std::move(*parsed);
  const replay::ReplayFile& f = run->file;
  CliOptions& o = run->options;
  // Starts from the given options, then overrides what the recording decides. Anything not
  // overridden, such as a given profile folder, stays as the caller set it.
  o = given;
  o.seed = f.seed;
  o.seedGiven = true;
  o.lang = f.settings.lang;
  o.resetProfile = f.settings.resetProfile;
  o.levels = f.settings.levels;
  o.startLevel = -1;  // already in the profile
  o.autoplay = false;
  // A replay does not record itself.
  o.record.clear();
  if (o.profileDir.empty()) {
    run->tempDir = MakeTempDir();
    if (run->tempDir.empty()) {
      std::fprintf(stderr, "ringfall: cannot make a temporary profile folder for the replay\n");
      return std::nullopt;
    }
    o.profileDir = run->tempDir;
  }
  const auto resolved = ResolveProfileDir(o.profileDir);
  if (!resolved) {
    std::fprintf(stderr, "ringfall: %s\n", resolved.error().c_str());
    return std::nullopt;
  }
  const std::string& dir = *resolved;
  // The store holds exactly the recorded profile before anything reads it;
  // a profile already in a given folder is never replaced.
  const std::string store = (std::filesystem::path(dir) / "prefs.sqlite").string();
  std::error_code ec;
  // Only a given folder is checked, since a temporary one was just created. An error while looking
  // counts as no store there.
  if (run->tempDir.empty() && std::filesystem::exists(store, ec)) {
    std::fprintf(stderr, "ringfall: --profile-dir %s already holds a profile; a replay needs a new or empty folder\n",
                 o.profileDir.c_str());
    return std::nullopt;
  }
  // The store is opened only for the restore and closed again before PrepareRun, also when the
  // restore failed.
  engine::PlayerPrefs::Open(store);
  const bool restored = replay::RestoreProfile(f.profile);
  engine::PlayerPrefs::Close();
  if (!restored) {
    std::fprintf(stderr, "ringfall: the replay's profile could not be stored in %s\n", dir.c_str());
    return std::nullopt;
  }
  if (!PrepareRun(o)) return std::nullopt;
  ringfall::profile::Current().RestoreDefaults();
  // Set after PrepareRun, so the recorded values replace whatever starting up left behind. A file
  // without a round state begins with a default one, while missing random or time state leaves the
  // engine's own.
  BallController::roundState = f.roundState.value_or(ringfall::round::RoundState{});
  if (f.random) engine::Random::RestoreState(*f.random);
  if (f.time) replay::RestoreEngineTime(*f.time);
  // A recording without a usable size keeps the current screen size.
  if (f.screenWidth > 0 && f.screenHeight > 0) engine::Device::SetScreenSize(f.screenWidth, f.screenHeight);
  return run;
}

ReplayOutcome PlayReplayHeadless(const ReplayRun& run) {
  ReplayOutcome outcome;
  const replay::ReplayFile& f = run.file;
  engine::EventSystem::InstallInputStage();
  engine::ManualClock manual(f.startUnix);
  replay::FrameClock frames;
  // Without recorded frame times a manual clock moves by each step's dt; otherwise the clock is
  // set to each recorded time.
  const bool fixed = f.frames.empty();
  if (fixed) {
    engine::Time::SetClock(&manual);
  } else {
    // The frame clock holds the start time before it is installed, so scene loading already reads
    // recorded time.
    frames.Set(replay::StartTime(f));
    engine::Time::SetClock(&frames);
  }
  if (f.configLoaded) replay::StartServicesBeforeScene();
  const char* scene = engine::SceneManager::HasScene(ringfall::scenes::kGameSceneName)
                          ? ringfall::scenes::kGameSceneName
                          : ringfall::scenes::kBootSceneName;
  if (!engine::SceneManager::LoadSceneNow(scene)) {
    // Both clocks are locals of this function, so each way out after installing one must take it
    // off the engine first.
    engine::Time::SetClock(nullptr);
    outcome.message = "replay failed: the game scene could not be built";
    return outcome;
  }
  replay::Player player(f);
  player.Begin();
  while (!player.done()) {
    // The clock moves before the tick, so code run by the tick reads this frame's time and not the
    // previous one's.
    const replay::FrameTime t = player.BeforeTick();
    if (fixed) {
      manual.Advance(t.dt);
    } else {
      frames.Set(t);
    }
    engine::Engine::Tick(t.dt);
  }
  const replay::ReplayCheck check = player.Finish();
  engine::Time::SetClock(nullptr);
  outcome.ok = check.ok;
  outcome.message = check.message;
  if (!check.ok && f.live) outcome.message += " (recorded with ads and the network on, which a replay leaves out)";
  outcome.rounds = check.rounds;
  return outcome;
}

// The exit code starts at 1 and stays so when preparing fails. Any outcome that is not ok gives 3,
// including a scene that could not be built.
int RunReplayProgram(const CliOptions& options) {
  int code = 1;
  {
    std::optional<ReplayRun> run = PrepareReplay(options);
    if (run) {
      const ReplayOutcome outcome = PlayReplayHeadless(*run);
      std::printf("%s\n", outcome.message.c_str());
      std::fflush(stdout);
      code = outcome.ok ? 0 : 3;
      // Runs while the ReplayRun still exists: its temporary folder is removed at the end of the
      // block, after FinishRun and before the thread pool is shut down.
      FinishRun();
    }
  }
  engine::ThreadPool::Shared().Shutdown(std::chrono::milliseconds(2000));
  return code;
}

bool SaveRecord(const std::string& path, const replay::ReplayFile& file) {
  if (auto saved = replay::SaveReplayFile(path, file); !saved) {
    std::fprintf(stderr, "ringfall: the replay was not saved: %s\n", saved.error().c_str());
    return false;
  }
  std::printf("ringfall: replay written to %s (%lld frames)\n", path.c_str(),
              static_cast<long long>(file.expect.frame));
  std::fflush(stdout);
  return true;
}

}  // namespace ringfall::app
