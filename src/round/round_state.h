#pragma once
// What a round carries across scene loads: the score, what the ball is doing,
// the round clock and the pending win sequence. Plain data with one owner
// (the ball controller); replays save and load it whole through ToJson and
// RoundStateFromJson.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <tl/expected.hpp>

namespace ringfall::round {

// What the ball is doing. The numbers are stored in replay files.
enum class PlayState : int { Waiting = 0, Playing = 1, Event = 2, ShowingAd = 3, Dead = 4 };
inline constexpr int kPlayStateCount = 5;

struct RoundState {
  int score = 0;
  // Rewards waiting for the next level; a win clears them (-1: none).
  int nextRewards = -1;
  // A won normal level: the next start of play goes on to the next level.
  bool goToNextLevel = false;
  PlayState state = PlayState::Waiting;
  // The state a pause or an ad interrupted; restored when it ends.
  PlayState stateBeforeAd = PlayState::Waiting;
  // Unix seconds of the round clock's start.
  double startTime = 0.0;
  // Seconds played before the last death, added to the finish screen's time.
  double playedSeconds = 0.0;
  // A win started the win sequence, which has not run yet.
  bool winSequencePending = false;
  bool operator==(const RoundState&) const = default;
};

// One JSON object: {"score", "nextRewards", "go2Next", "stat", "statbak",
// "startTime", "durTime", "nextProcess"} (the names replay files use).
nlohmann::json ToJson(const RoundState& state);
// The reverse, defensive: every field required and checked. The error reads
// "<where>.<field>: <why>" (or "<where>: not an object").
tl::expected<RoundState, std::string> RoundStateFromJson(const nlohmann::json& value, const std::string& where);

}  // namespace ringfall::round
