#pragma once
// What one play of a level produced, and its one-line JSON form, the way a
// worker process hands it to the report. Parsing is defensive: the line
// comes from another process and may be cut, garbled or hostile.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ringfall::app {

// The six layer pattern pools, then the scene's first layer and the finish.
inline constexpr int kPoolKinds = 8;
inline constexpr std::array<const char*, kPoolKinds> kPoolKindNames = {"begin",  "easy", "mid",   "hard",
                                                                       "harder", "hell", "first", "finish"};
// Index of a pool kind by name; kPoolKinds when unknown.
int PoolKindIndex(std::string_view name);

struct RunResult {
  bool won = false;
  int deaths = 0;
  double seconds = 0.0;   // game seconds the play took, all attempts
  long long bounces = 0;  // frames of play in which the ball touched a segment
  int smashes = 0;
  int pickups = 0;
  int attempts = 0;                            // rounds started (first play and restarts)
  int levelType = 0;                           // the level's type as built: 0 normal, 1 challenge, 2 dig
  std::array<int, kPoolKinds> poolLayers{};    // layers of the tower per kind
  std::array<int, kPoolKinds> deathsByPool{};  // deaths on a layer of each kind
};

// Limits no honest play comes near; a line beyond them is refused.
inline constexpr size_t kMaxResultLine = 16 * 1024;
inline constexpr long long kMaxCount = 100'000'000;

std::string ToJsonLine(const RunResult& result);
// The result in `line`, or nothing with the reason in `error`.
std::optional<RunResult> ParseRunResult(std::string_view line, std::string* error = nullptr);

}  // namespace ringfall::app
