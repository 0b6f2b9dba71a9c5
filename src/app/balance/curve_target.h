#pragma once
// The difficulty curve the level tables are made to meet, and the check of
// a report's measured figures against it. The target is a small text file
// (Balance/curve_target.csv in the resources, written by hand; the README
// explains its numbers), one rule a line, '#' starts a comment:
//
//   runs,N                         plays per level the figures need to be stable
//   block,SKILL,FIRST,LAST,MIN,MAX share of plays won on levels FIRST..LAST
//   level_min,SKILL,MIN            share of plays won on every single level
//   first_death,SKILL,LOW,HIGH     the first level on which a play died
//   cliff,SKILL,STEP               no level's share below its ten neighbours' mean - STEP
//   special,SKILL,MARGIN           challenge levels: their share at least MARGIN
//                                  below the normal levels within five of them
//                                  (dig levels end in a win at a deadly touch)
//   hell,SKILL,MARGIN              the hell stages' share at least MARGIN below
//                                  the last 25 levels' (or both 0), and more
//                                  deaths per play than those levels
//
// Shares are fractions 0..1, levels are as shown (1-based). Parsing is
// defensive: a bad line is skipped with its reason in `problems`.

#include <string>
#include <string_view>
#include <vector>

#include "app/balance/level_summary.h"

namespace ringfall::app {

// The target's resource name (assets/Resources/Balance/curve_target.csv).
inline constexpr const char* kCurveTargetResource = "Balance/curve_target";

struct CurveBlock {
  float skill = 0.0f;
  int first = 1, last = 1;
  double min = 0.0, max = 1.0;
};

struct CurveSkillRule {
  float skill = 0.0f;
  double a = 0.0, b = 0.0;  // level_min: a; first_death: a..b; cliff, special, hell: a
};

struct CurveTarget {
  int runs = 1;
  std::vector<CurveBlock> blocks;
  std::vector<CurveSkillRule> levelMin, firstDeath, cliff, special, hell;
  std::vector<std::string> problems;  // lines that were skipped, with why

  // The skills any rule names, in rising order.
  std::vector<float> Skills() const;
  // The blocks of `skill` in level order.
  std::vector<CurveBlock> BlocksOf(float skill) const;
  bool empty() const { return blocks.empty() && levelMin.empty() && firstDeath.empty() && cliff.empty(); }
};

CurveTarget ParseCurveTarget(std::string_view text);

// One way the measured curve leaves the target, e.g.
// "skill 0.50 levels 276-300: 41.0 % won, target 50-65 %".
struct CurveMiss {
  std::string text;
  std::vector<int> levels;  // the levels it concerns (for the report's lists)
};

// A level's share of plays won, 0 without results.
double WinShare(const LevelSummary& level);
// Share of plays won over levels first..last (1-based) of `levels`.
double BlockShare(const std::vector<LevelSummary>& levels, int first, int last);

// The target's rules for `skill` checked against levels 1..N (`levels`, in
// order) and the hell stages (`hell`, stage 1 first; empty when not played:
// the hell rule is then reported as not checked). Empty when it all holds.
std::vector<CurveMiss> CheckCurve(const CurveTarget& target, float skill, const std::vector<LevelSummary>& levels,
                                  const std::vector<LevelSummary>& hell);

// The share won in each of the target's blocks of `skill` (BlocksOf order).
std::vector<double> BlockShares(const CurveTarget& target, float skill, const std::vector<LevelSummary>& levels);

// The sub-folder of one skill in a report of several: "skill-0.30".
std::string SkillFolder(float skill);

// Levels whose own share lies outside their block's band (for the lists).
std::vector<int> LevelsOutsideBand(const CurveTarget& target, float skill, const std::vector<LevelSummary>& levels);

// Whether two skill values name the same skill (0.5 and 0.500001).
bool SameSkill(float a, float b);

}  // namespace ringfall::app
