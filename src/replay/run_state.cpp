/*
 * Captures what a run ends in, saves and restores the engine's frame time and the stored profile,
 * and puts into words where two runs part. A comparison stops at the first difference and gives an
 * empty string when there is none. The captured level and profile come from the profile store, the
 * score from the static round state and the layer from the live ball.
 */
#include "replay/run_state.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace replay {
namespace {

// Nine significant digits tell any two different finite floats apart. Strings are cut after 40
// bytes to keep a message short.
std::string ValueText(const engine::PrefsValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
    return text;
  }
  const std::string& s = std::get<std::string>(v);
  return "\"" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "\"";
}

// Walks both lists side by side like a merge, so both must be sorted by key in std::string order.
// With recorded keys a, c and played keys a, b, c, the walk passes a, then finds b < c and reports
// b as not recorded.
std::string ProfileDifference(const Profile& recorded, const Profile& played) {
  std::size_t i = 0, j = 0;
  while (i < recorded.size() || j < played.size()) {
    // The end of `played` is tested first, so played[j] is not read past it; the loop condition
    // then guarantees that recorded[i] exists.
    if (j == played.size() || (i < recorded.size() && recorded[i].first < played[j].first)) {
      return "profile key '" + recorded[i].first + "' missing (recorded " + ValueText(recorded[i].second) + ")";
    }
    if (i == recorded.size() || played[j].first < recorded[i].first) {
      return "profile key '" + played[j].first + "' = " + ValueText(played[j].second) + " (not recorded)";
    }
    // Both keys are equal here. The variants compare by type before value, so int 1 and float 1
    // count as different.
    if (!(recorded[i].second == played[j].second)) {
      return "profile key '" + recorded[i].first + "' = " + ValueText(played[j].second) + " (recorded " +
             ValueText(recorded[i].second) + ")";
    }
    ++i;
    ++j;
  }
  return "";
}

}  // namespace

// The level is stored from 0 and captured from 1. Without a ball the layer keeps its default of
// -1.
RunState CaptureRunState(int64_t frame) {
  RunState s;
  s.frame = frame;
  s.level = ringfall::profile::Current().level + 1;
  s.score = BallController::roundState.score;
  if (BallController* ball = BallController::Instance()) s.layer = ball->currentLayerIndex;
  s.profile = SnapshotProfile();
  return s;
}

EngineTime CaptureEngineTime() {
  EngineTime t;
  t.time = engine::Time::time;
  t.unscaledTime = engine::Time::unscaledTime;
  t.timeScale = engine::Time::timeScale;
  t.frameCount = engine::Time::frameCount;
  t.physicsAccumulator = engine::Engine::physicsAccumulator();
  return t;
}

// Sets the same five values CaptureEngineTime reads; a field added to one belongs in the other
// too.
void RestoreEngineTime(const EngineTime& t) {
  engine::Time::time = t.time;
  engine::Time::unscaledTime = t.unscaledTime;
  engine::Time::timeScale = t.timeScale;
  engine::Time::frameCount = t.frameCount;
  engine::Engine::SetPhysicsAccumulator(t.physicsAccumulator);
}

std::string DescribeDifference(const RunState& recorded, const RunState& played) {
  // Takes the played value first, the reverse of the enclosing function's parameter order.
  auto number = [](const char* what, long long got, long long want) {
    return std::string(what) + " " + std::to_string(got) + " (recorded " + std::to_string(want) + ")";
  };
  if (played.frame != recorded.frame) return number("frame", played.frame, recorded.frame);
  if (played.level != recorded.level) return number("level", played.level, recorded.level);
  if (played.score != recorded.score) return number("score", played.score, recorded.score);
  if (played.layer != recorded.layer) return number("layer", played.layer, recorded.layer);
  return ProfileDifference(recorded.profile, played.profile);
}

// Compares the shared length first, text and frame both, then the sizes. If three events were
// recorded and two matching ones played, n is 2 and event 3 is reported missing.
std::string DescribeRoundDifference(const std::vector<RoundLine>& recorded, const std::vector<RoundLine>& played) {
  const std::size_t n = std::min(recorded.size(), played.size());
  auto show = [](const RoundLine& l) { return "\"" + l.line + "\" at frame " + std::to_string(l.frame); };
  for (std::size_t i = 0; i < n; ++i) {
    if (!(recorded[i] == played[i])) {
      return "round event " + std::to_string(i + 1) + ": " + show(played[i]) + " (recorded " + show(recorded[i]) + ")";
    }
  }
  if (played.size() < recorded.size()) {
    return "round event " + std::to_string(n + 1) + " missing (recorded " + show(recorded[n]) + ")";
  }
  if (played.size() > recorded.size()) {
    return "round event " + std::to_string(n + 1) + " not recorded: " + show(played[n]);
  }
  return "";
}

Profile SnapshotProfile() { return engine::PlayerPrefs::Snapshot(); }

bool RestoreProfile(const Profile& profile) {
  // Cleared first, so that keys absent from `profile` do not survive.
  engine::PlayerPrefs::DeleteAll();
  bool ok = true;
  // Set stands left of && so that it still runs after an earlier key has failed; one failure makes
  // the result false.
  for (const auto& [key, value] : profile) ok = engine::PlayerPrefs::Set(key, value) && ok;
  return ok;
}

}  // namespace replay
