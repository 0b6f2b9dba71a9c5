#pragma once
// The plays of one level summed up for the report, and the order that
// names the hardest levels.

#include <array>
#include <string>
#include <vector>

#include "app/balance/run_result.h"

namespace ringfall::app {

struct LevelSummary {
  int level = 0;      // as shown, 1-based (a hell stage's number in a hell list)
  int levelType = 0;  // 0 normal, 1 challenge, 2 dig (of the first play that reported)
  int runs = 0;       // plays asked for
  int results = 0;    // plays that reported back
  int wins = 0;
  int deaths = 0;
  double meanSeconds = 0.0;
  double meanBounces = 0.0;
  double meanSmashes = 0.0;
  double meanPickups = 0.0;
  std::array<int, kPoolKinds> poolLayers{};    // of the first play that reported
  std::array<int, kPoolKinds> deathsByPool{};  // summed over the plays
  std::vector<std::string> failures;           // "run 2: crashed (signal 11)"

  double deathsPerPlay() const { return results > 0 ? static_cast<double>(deaths) / results : 0.0; }
  bool noRunWon() const { return results > 0 && wins == 0; }
  // "begin:2 easy:3 mid:1 finish:1"
  std::string PoolMix() const;
};

// Adds one play's outcome to its level.
void AddPlay(LevelSummary& level, int run, const RunResult* result, const std::string& failure);
// Divides the sums into means; call once after every play is added.
void Finish(LevelSummary& level);

// Up to `count` levels, hardest first: fewest wins per play, then most
// deaths per play, then the longest plays. Levels without results are left out.
std::vector<const LevelSummary*> Hardest(const std::vector<LevelSummary>& levels, size_t count);

}  // namespace ringfall::app
