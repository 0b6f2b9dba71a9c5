#pragma once
// --record and --replay around the program's runs: the header a new record
// starts from, loading a replay for this build, its profile restored into a
// fresh (temporary or given) profile folder, and the headless playback that
// prints one result line.

#include <optional>
#include <string>

#include "app/cli_options.h"
#include "replay/replay_file.h"

namespace ringfall::app {

// What a record made now starts from: this build, the seed, the settings
// that change play, the clock now and the stored profile. `live`: the run
// has ads and the network on.
replay::ReplayFile RecordHeader(const CliOptions& options, bool live);

// A replay ready to play: the file, the options it runs with, and the
// temporary profile folder to remove afterwards (empty when --profile-dir
// was given).
struct ReplayRun {
  replay::ReplayFile file;
  CliOptions options;
  std::string tempDir;
  ~ReplayRun();
};

// Loads `given.replay`, refuses a damaged file or one of another build (a
// message on stderr), restores its profile and prepares the engine
// (PrepareRun) with the round state and random state it starts from.
// `anyBuild` plays files of other builds (the golden test).
std::optional<ReplayRun> PrepareReplay(const CliOptions& given, bool anyBuild = false);

struct ReplayOutcome {
  bool ok = false;
  std::string message;
  std::vector<replay::RoundLine> rounds;
};

// Plays a prepared replay headless to its last frame and compares.
ReplayOutcome PlayReplayHeadless(const ReplayRun& run);

// --replay without a window: prepare, play, print the result line, exit code
// 0 (same end), 1 (refused) or 3 (differs).
int RunReplayProgram(const CliOptions& options);

// Saves a record and says where (stdout) or why not (stderr); false on failure.
bool SaveRecord(const std::string& path, const replay::ReplayFile& file);

}  // namespace ringfall::app
