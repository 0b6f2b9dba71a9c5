/*
 * Works out the figures a tower is built from and reads text fields of the level table. A degree
 * selects a row of a fixed table, deep levels earn extra layers, and EasingRounds says how many
 * EaseOnce rounds shift the layer counts towards lower degrees. Manual entries are split first,
 * then parsed field by field.
 */
#include "tower/level_rules.h"

#include <algorithm>
#include <cmath>

#include "data/csv.h"

namespace ringfall::tower {
namespace {

// Indexed by degree, so entry 0 only keeps the two in step: Degree() clamps 0 to 1 before the
// lookup. Degrees 7 to 10 repeat the row of degree 4.
constexpr std::array<DegreeInfo, 11> kDegrees = {{
    {PoolId::begin, 15.0f, 20, 59},  // 0: read as degree 1
    {PoolId::begin, 15.0f, 20, 59},
    {PoolId::easy, 15.0f, 60, 79},
    {PoolId::mid, 17.5f, 80, 119},
    {PoolId::hard, 18.0f, 90, 179},
    {PoolId::harder, 18.0f, 90, 219},
    {PoolId::hell, 18.0f, 90, 259},
    {PoolId::hard, 18.0f, 90, 179},
    {PoolId::hard, 18.0f, 90, 179},
    {PoolId::hard, 18.0f, 90, 179},
    {PoolId::hard, 18.0f, 90, 179},
}};

}  // namespace

const DegreeInfo& Degree(int d) { return kDegrees[static_cast<size_t>(std::clamp(d, kMinDegree, kMaxDegree))]; }

LevelBonus BonusFor(int level) {
  LevelBonus b;
  // Integer division: level 54 still adds 0, level 55 adds 1. Level 200 gives hard 30, harder 5,
  // hell 0.
  if (level > 50) b.hard = std::min(50, (level - 50) / 5);
  if (level > 150) b.harder = std::min(30, (level - 150) / 10);
  if (level > 300) b.hell = std::min(20, (level - 300) / 20);
  return b;
}

bool EaseOnce(std::array<int, 15>& gradeCount) {
  bool moved = false;
  // Going from the top down, a layer just handed to d - 1 can move again in the same call: a
  // single layer at 5 ends at 2. The total stays the same.
  for (int d = kMaxDegree; d >= 3; --d) {
    if (gradeCount[d] > 0) {
      --gradeCount[d];
      ++gradeCount[d - 1];
      moved = true;
    }
  }
  return moved;
}

int EasingRounds(int failCount, int blessCount) {
  if (failCount <= blessCount) return 0;
  // F = 3, B = 2 passes the first test but gives -1, hence 0 rounds. The 64-bit type keeps 2 * B
  // from overflowing.
  const long long rounds = static_cast<long long>(failCount) - 2LL * blessCount;
  return rounds > 0 ? static_cast<int>(std::min<long long>(rounds, 1 << 30)) : 0;
}

std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    // Empty fields are kept: "a::b" gives three parts, and an empty text gives one empty part.
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::optional<ManualEntry> ParseManualEntry(std::string_view text) {
  const std::vector<std::string> f = SplitText(text, ':');
  if (f.size() < 3) return std::nullopt;
  const std::optional<int> degree = CSV::ParseInt(f[0]);
  const std::optional<int> pattern = CSV::ParseInt(f[1]);
  const std::optional<float> angle = CSV::ParseFloat(f[2]);
  if (!degree || !pattern || !angle || !std::isfinite(*angle)) return std::nullopt;
  return ManualEntry{*degree, *pattern, *angle};
}

}  // namespace ringfall::tower
