#pragma once
// The replay file: a versioned JSON text with what a run started from (the
// build, the seed, the settings that change play, the clock, the profile as
// every stored key with its typed value, and for a record that starts at a
// round the round state and the random state), every input event and
// action with its frame, and what the run ended in (frame, level, score,
// layer, profile, and the round events with their frames).
//
// The reader is defensive: anything malformed, out of range or too large is
// refused with a message naming what is wrong, never a crash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/storage/prefs_value.h"
#include "replay/actions.h"
#include "replay/frame_clock.h"
#include "round/round_state.h"

namespace replay {

inline constexpr int kFormatVersion = 1;
inline constexpr const char* kFormatName = "ringfall-replay";
// Reading stops here; a longer file is refused.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

using Profile = std::vector<std::pair<std::string, engine::PrefsValue>>;

// The command-line settings that change play.
struct Settings {
  int startLevel = -1;  // -1: the profile's level
  int levels = 0;       // levels an autoplay run was asked for
  std::string lang;     // empty: the system language
  bool resetProfile = false;
  bool autoplay = false;  // made by the bot
  bool operator==(const Settings&) const = default;
};

// The engine's frame time at the start of a round (records that begin
// mid-session): waits and physics steps are reckoned from these.
struct EngineTime {
  float time = 0.0f;
  float unscaledTime = 0.0f;
  float timeScale = 1.0f;
  int frameCount = 0;
  double physicsAccumulator = 0.0;
  bool operator==(const EngineTime&) const = default;
};

struct RecordedEvent {
  int64_t frame = 0;  // the tick (counted from 1) at whose start it applies
  bool isAction = false;
  engine::InputEvent input;
  Action action;
  bool operator==(const RecordedEvent&) const = default;
};

struct RoundLine {
  int64_t frame = 0;
  std::string line;
  bool operator==(const RoundLine&) const = default;
};

// What a run ends in.
struct RunState {
  int64_t frame = 0;  // ticks played
  int level = 0;      // as shown (currentLevel + 1)
  int score = 0;
  int layer = -1;  // the ball's layer index; -1 without a ball
  Profile profile;
  bool operator==(const RunState&) const = default;
};

struct ReplayFile {
  std::string build;
  uint64_t seed = 1;
  Settings settings;
  // Made in a window session with ads and the network on: a replay plays
  // without them and may part from it where they mattered.
  bool live = false;
  // Timing: a fixed step from a start time (headless), or one entry per
  // frame (the window).
  float step = 0.0f;
  // The screen the input's pixels refer to (0: not recorded); changes during
  // the run are "screen" actions.
  int screenWidth = 0;
  int screenHeight = 0;
  int64_t startUnix = 0;
  double startReal = 0.0;
  std::vector<FrameTime> frames;
  // The round a record that begins mid-session starts in (a run from the
  // program's start has none: the round before any round).
  std::optional<ringfall::round::RoundState> roundState;
  // The configuration was loaded when the record began (a round of a running
  // session): a replay loads it before building the scene.
  bool configLoaded = false;
  std::optional<engine::RandomState> random;
  std::optional<EngineTime> time;
  Profile profile;
  std::vector<RecordedEvent> events;
  RunState expect;
  std::vector<RoundLine> rounds;
  bool operator==(const ReplayFile&) const = default;
};

// The clock's values a window replay starts from: the recorded start with the
// first frame's zone offset (a file with no frames gives the start alone).
inline FrameTime StartTime(const ReplayFile& file) {
  FrameTime start;
  start.real = file.startReal;
  start.unix = file.startUnix;
  if (!file.frames.empty()) start.zoneOffset = file.frames.front().zoneOffset;
  return start;
}

std::string WriteReplay(const ReplayFile& file);

// A parsed file, or why there is none.
using ReplayParse = tl::expected<ReplayFile, std::string>;

ReplayParse ParseReplay(std::string_view text);

// Reads and parses a file; the error names the path.
ReplayParse LoadReplayFile(const std::string& path);
// Whether a replay may be written at `path`, or why not: an existing path
// must be a regular file, and with `folderMustExist` its folder must already
// be there (a missing one is otherwise created).
tl::expected<void, std::string> CheckReplayTarget(const std::string& path, bool folderMustExist);
// Writes through a temporary file beside it and a rename, only to a regular
// file (or a new one); the error says what failed.
tl::expected<void, std::string> SaveReplayFile(const std::string& path, const ReplayFile& file);

}  // namespace replay
