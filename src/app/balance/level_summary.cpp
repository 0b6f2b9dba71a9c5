/*
 * Gathers the plays of a level into one summary and ranks the summaries. AddPlay must run for each
 * play before Finish, since the mean fields hold plain sums until Finish divides them. Hardest
 * reads those means for its ordering, so it belongs after Finish.
 */
#include "app/balance/level_summary.h"

#include <algorithm>
#include <cstdlib>

namespace ringfall::app {

std::string LevelSummary::PoolMix() const {
  std::string out;
  for (int i = 0; i < kPoolKinds; ++i) {
    const int n = poolLayers[static_cast<size_t>(i)];
    if (n == 0) continue;
    if (!out.empty()) out += ' ';
    out += std::string(kPoolKindNames[static_cast<size_t>(i)]) + ":" + std::to_string(n);
  }
  return out;
}

void AddPlay(LevelSummary& level, int run, const RunResult* result, const std::string& failure) {
  ++level.runs;
  // A play without a result still counts in `runs` but not in `results`, so it lowers neither the
  // win share nor the means.
  if (!result) {
    level.failures.push_back("run " + std::to_string(run + 1) + ": " + failure);
    return;
  }
  // Tested before `results` is raised, so only the first play that reports sets the layers and the
  // type.
  if (level.results == 0) {
    level.poolLayers = result->poolLayers;
    level.levelType = result->levelType;
  }
  ++level.results;
  level.wins += result->won ? 1 : 0;
  level.deaths += result->deaths;
  // Sums until Finish.
  level.meanSeconds += result->seconds;
  level.meanBounces += static_cast<double>(result->bounces);
  level.meanSmashes += result->smashes;
  level.meanPickups += result->pickups;
  for (size_t i = 0; i < level.deathsByPool.size(); ++i) level.deathsByPool[i] += result->deathsByPool[i];
}

void Finish(LevelSummary& level) {
  // Failures in run order ("run N: ..."), whatever order the plays ended in.
  auto runOf = [](const std::string& f) { return std::atoi(f.c_str() + 4); };
  std::stable_sort(level.failures.begin(), level.failures.end(),
                   [&](const std::string& a, const std::string& b) { return runOf(a) < runOf(b); });
  // With no results the division would be 0/0 and leave NaN in the means.
  if (level.results == 0) return;
  const double n = level.results;
  level.meanSeconds /= n;
  level.meanBounces /= n;
  level.meanSmashes /= n;
  level.meanPickups /= n;
}

std::vector<const LevelSummary*> Hardest(const std::vector<LevelSummary>& levels, size_t count) {
  std::vector<const LevelSummary*> out;
  for (const LevelSummary& l : levels) {
    if (l.results > 0) out.push_back(&l);
  }
  std::stable_sort(out.begin(), out.end(), [](const LevelSummary* a, const LevelSummary* b) {
    // wins/results compared without division
    const long long lhs = static_cast<long long>(a->wins) * b->results;
    // 1 win in 3 against 2 in 5 compares 1*5 = 5 with 2*3 = 6, so the first level is harder. Whole
    // numbers keep equal shares exactly equal, which lets the later tie-breaks apply.
    const long long rhs = static_cast<long long>(b->wins) * a->results;
    if (lhs != rhs) return lhs < rhs;
    if (a->deathsPerPlay() != b->deathsPerPlay()) return a->deathsPerPlay() > b->deathsPerPlay();
    if (a->meanSeconds != b->meanSeconds) return a->meanSeconds > b->meanSeconds;
    return a->level < b->level;
  });
  // The pointers lead into `levels`, which must outlive the returned list and not be resized
  // meanwhile.
  if (out.size() > count) out.resize(count);
  return out;
}

}  // namespace ringfall::app
