#pragma once
// The arithmetic of a level's tower: difficulty degrees (pool, gap, turn
// range), the level bonuses of deep levels, the easing after failures, and
// the fields of the level table's "manual" and "boost" texts.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tower/layer_library.h"

namespace ringfall::tower {

inline constexpr int kMinDegree = 1;
inline constexpr int kMaxDegree = 10;
inline constexpr int kMaxManualDegree = 6;
// More layers of one degree than any level needs; a larger count is a
// damaged table and is cut here.
inline constexpr int kMaxLayersPerDegree = 500;
// More boosts from one row than a tower has room for.
inline constexpr int kMaxRowBoosts = 100;

struct DegreeInfo {
  PoolId pool;
  float gap;    // vertical gap below a layer of this degree
  int turnMin;  // turn step range of the automatic layout, both ends included
  int turnMax;
};
// Degree `d` clamped to 1 to 10.
const DegreeInfo& Degree(int d);

// Extra layers of deep levels (L zero-based): hard for L > 50, harder for
// L > 150, hell for L > 300.
struct LevelBonus {
  int hard = 0;
  int harder = 0;
  int hell = 0;
  int total() const { return hard + harder + hell; }
};
LevelBonus BonusFor(int level);

// One easing round: degrees 10 down to 3 each hand one layer to the degree
// below. Returns whether anything moved. Entries 1 to 10 are used.
bool EaseOnce(std::array<int, 15>& gradeCount);
// Rounds run after F failures with bless count B: F - 2B when F > B, else 0.
int EasingRounds(int failCount, int blessCount);

// One entry of a manual layout, "degree:pattern:angle"; nothing when it has
// fewer than three fields or a field is not a number.
struct ManualEntry {
  int degree = 1;  // as written; the builder clamps it
  int pattern = 0;
  float angle = 0.0f;
};
std::optional<ManualEntry> ParseManualEntry(std::string_view text);

std::vector<std::string> SplitText(std::string_view text, char sep);

}  // namespace ringfall::tower
