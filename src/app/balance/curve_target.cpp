/*
 * Turns a text of comma-separated rules into a CurveTarget and measures the results of played
 * levels against it, one bot skill at a time. ParseCurveTarget cuts the text into lines and hands
 * the fields of each to ParseLine; a refused line becomes an entry in `problems` while the other
 * lines still count. CheckCurve then picks the rules of one skill and returns a CurveMiss for each
 * one broken, with the levels concerned where it can name them. Level lists are read by position,
 * level 1 at index 0, so they must start at level 1 and have no holes.
 */
#include "app/balance/curve_target.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace ringfall::app {
namespace {

constexpr int kMaxLevel = 100000;
// ParseLine's refusal text spells this bound out, so the two have to change together.
constexpr int kMaxRuns = 10000;

// The result starts with one empty field, so it is never empty and ParseLine may read f[0]
// unchecked. Blanks are dropped wherever they stand, and a trailing comma adds an empty last
// field, which the field counts in ParseLine then refuse.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> out(1);
  for (const char c : line) {
    if (c == ',') {
      out.emplace_back();
    } else if (c != ' ' && c != '\t' && c != '\r') {
      out.back() += c;
    }
  }
  return out;
}

// The whole text has to be a number: "0.5x" stops strtod early and is refused. Empty text needs
// its own test, as strtod would consume nothing and still end at the end of the text. The finite
// test turns away "nan", "inf" and overflow such as "1e999". `out` is written only on success.
bool Number(const std::string& text, double* out) {
  if (text.empty() || text.size() > 32) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// The range is tested before the cast because converting a double that does not fit an int is
// undefined. "1e2" passes as 100, "2.5" does not.
bool Whole(const std::string& text, int lo, int hi, int* out) {
  double v = 0.0;
  if (!Number(text, &v) || v != std::floor(v) || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// A number outside 0..1 is refused but has already been written to `out`, so callers must drop the
// value on false.
bool Share(const std::string& text, double* out) { return Number(text, out) && *out >= 0.0 && *out <= 1.0; }

std::string Percent(double share) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f %%", 100.0 * share);
  return buf;
}

std::string SkillName(float skill) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "skill %.2f", static_cast<double>(skill));
  return buf;
}

// Parses one rule line into `t`; the reason when it is refused.
std::string ParseLine(const std::vector<std::string>& f, CurveTarget& t) {
  const std::string& kind = f[0];
  if (kind == "runs") {
    // A later runs line replaces the count of an earlier one.
    if (f.size() != 2 || !Whole(f[1], 1, kMaxRuns, &t.runs)) return "runs needs one count 1..10000";
    return {};
  }
  double skill = 0.0;
  if (f.size() < 2 || !Share(f[1], &skill)) return "the skill is not a number 0..1";
  const auto s = static_cast<float>(skill);
  if (kind == "block") {
    CurveBlock b;
    b.skill = s;
    if (f.size() != 6 || !Whole(f[2], 1, kMaxLevel, &b.first) || !Whole(f[3], 1, kMaxLevel, &b.last) ||
        b.last < b.first || !Share(f[4], &b.min) || !Share(f[5], &b.max) || b.max < b.min) {
      return "block needs skill,first,last,min,max with first <= last and min <= max";
    }
    // Rules are built in a local and added only once every field has passed, so a refused line
    // leaves no half-read rule behind.
    t.blocks.push_back(b);
    return {};
  }
  CurveSkillRule r;
  r.skill = s;
  if (kind == "first_death") {
    int low = 0, high = 0;
    if (f.size() != 4 || !Whole(f[2], 1, kMaxLevel, &low) || !Whole(f[3], 1, kMaxLevel, &high) || high < low) {
      return "first_death needs skill,low,high with low <= high";
    }
    // The level bounds travel in the same two fields that hold shares for other kinds; CheckCurve
    // casts them back to int.
    r.a = low;
    r.b = high;
    t.firstDeath.push_back(r);
    return {};
  }
  // The remaining kinds share one shape, a skill and one share, and differ only in the list they
  // go to.
  std::vector<CurveSkillRule>* list = kind == "level_min" ? &t.levelMin
                                      : kind == "cliff"   ? &t.cliff
                                      : kind == "special" ? &t.special
                                      : kind == "hell"    ? &t.hell
                                                          : nullptr;
  if (!list) return "unknown rule \"" + kind.substr(0, 40) + "\"";
  if (f.size() != 3 || !Share(f[2], &r.a)) return kind + " needs skill and one share 0..1";
  list->push_back(r);
  return {};
}

// The first match wins, so a second rule of the same kind and skill has no effect; blocks differ,
// as all blocks of a skill apply. Null means the skill has no such rule and the check is skipped.
const CurveSkillRule* RuleFor(const std::vector<CurveSkillRule>& rules, float skill) {
  for (const CurveSkillRule& r : rules) {
    if (SameSkill(r.skill, skill)) return &r;
  }
  return nullptr;
}

// Mean share of the normal levels within `reach` of each level of `type`,
// and the share of those levels; false when there are none.
bool SpecialAgainstNeighbours(const std::vector<LevelSummary>& levels, int type, double* special, double* around) {
  // Wins and results are summed before dividing, so levels with more results weigh more. A normal
  // level within reach of two special ones is counted once for each.
  long long sw = 0, sr = 0, nw = 0, nr = 0;
  constexpr int kReach = 5;
  const int n = static_cast<int>(levels.size());
  for (int i = 0; i < n; ++i) {
    const LevelSummary& l = levels[static_cast<size_t>(i)];
    if (l.levelType != type || l.results == 0) continue;
    sw += l.wins;
    sr += l.results;
    for (int j = std::max(0, i - kReach); j <= std::min(n - 1, i + kReach); ++j) {
      const LevelSummary& m = levels[static_cast<size_t>(j)];
      if (m.levelType != 0) continue;
      nw += m.wins;
      nr += m.results;
    }
  }
  if (sr == 0 || nr == 0) return false;
  *special = static_cast<double>(sw) / static_cast<double>(sr);
  *around = static_cast<double>(nw) / static_cast<double>(nr);
  return true;
}

double DeathsPerPlay(const std::vector<LevelSummary>& levels) {
  long long deaths = 0, results = 0;
  for (const LevelSummary& l : levels) {
    deaths += l.deaths;
    results += l.results;
  }
  return results > 0 ? static_cast<double>(deaths) / static_cast<double>(results) : 0.0;
}

}  // namespace

// The tolerance is half a step of the two decimals that SkillName and SkillFolder print: 0.50 and
// 0.504 are one skill, 0.50 and 0.51 are two.
bool SameSkill(float a, float b) { return std::fabs(a - b) < 0.005f; }

std::vector<float> CurveTarget::Skills() const {
  std::vector<float> out;
  auto add = [&](float s) {
    for (float o : out) {
      if (SameSkill(o, s)) return;
    }
    out.push_back(s);
  };
  for (const CurveBlock& b : blocks) add(b.skill);
  for (const auto* list : {&levelMin, &firstDeath, &cliff, &special, &hell}) {
    for (const CurveSkillRule& r : *list) add(r.skill);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<CurveBlock> CurveTarget::BlocksOf(float skill) const {
  std::vector<CurveBlock> out;
  for (const CurveBlock& b : blocks) {
    if (SameSkill(b.skill, skill)) out.push_back(b);
  }
  std::sort(out.begin(), out.end(), [](const CurveBlock& a, const CurveBlock& b) { return a.first < b.first; });
  return out;
}

CurveTarget ParseCurveTarget(std::string_view text) {
  CurveTarget t;
  int number = 0;
  size_t at = 0;
  // `at` may equal the size once, for the empty line after a final newline. Any last line sets
  // `at` to size + 1, which ends the loop.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and comment lines are skipped, so the number in a problem matches the
    // line in the text.
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string> f = Fields(line);
    if (f.size() == 1 && f[0].empty()) continue;
    const std::string why = ParseLine(f, t);
    if (!why.empty()) t.problems.push_back("line " + std::to_string(number) + ": " + why);
    if (at > text.size()) break;
  }
  return t;
}

double WinShare(const LevelSummary& level) {
  return level.results > 0 ? static_cast<double>(level.wins) / level.results : 0.0;
}

// Pools the plays instead of averaging levels: 1 win of 1 and 0 of 3 give 0.25, not 0.5. Levels
// past the end of the list are ignored, and a range without results gives 0.
double BlockShare(const std::vector<LevelSummary>& levels, int first, int last) {
  long long wins = 0, results = 0;
  for (int level = std::max(1, first); level <= last && level <= static_cast<int>(levels.size()); ++level) {
    wins += levels[static_cast<size_t>(level - 1)].wins;
    results += levels[static_cast<size_t>(level - 1)].results;
  }
  return results > 0 ? static_cast<double>(wins) / static_cast<double>(results) : 0.0;
}

// The shares come in the order of BlocksOf, by first level, so entry i belongs to block i of that
// list.
std::vector<double> BlockShares(const CurveTarget& target, float skill, const std::vector<LevelSummary>& levels) {
  std::vector<double> out;
  for (const CurveBlock& b : target.BlocksOf(skill)) out.push_back(BlockShare(levels, b.first, b.last));
  return out;
}

std::string SkillFolder(float skill) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "skill-%.2f", static_cast<double>(skill));
  return buf;
}

// Holds each level on its own against the band, where CheckCurve judges a block's pooled share; a
// block can pass while some of its levels are listed here. The set keeps a level in two
// overlapping blocks from appearing twice.
std::vector<int> LevelsOutsideBand(const CurveTarget& target, float skill, const std::vector<LevelSummary>& levels) {
  std::set<int> out;
  for (const CurveBlock& b : target.BlocksOf(skill)) {
    for (int level = b.first; level <= b.last && level <= static_cast<int>(levels.size()); ++level) {
      const LevelSummary& l = levels[static_cast<size_t>(level - 1)];
      // Without this, a level with no results would read as a share of 0.
      if (l.results == 0) continue;
      const double share = WinShare(l);
      if (share < b.min - 1e-9 || share > b.max + 1e-9) out.insert(level);
    }
  }
  return {out.begin(), out.end()};
}

std::vector<CurveMiss> CheckCurve(const CurveTarget& target, float skill, const std::vector<LevelSummary>& levels,
                                  const std::vector<LevelSummary>& hell) {
  std::vector<CurveMiss> misses;
  const std::string who = SkillName(skill);
  const int n = static_cast<int>(levels.size());
  auto range = [](int first, int last) {
    std::vector<int> out;
    for (int l = first; l <= last; ++l) out.push_back(l);
    return out;
  };

  for (const CurveBlock& b : target.BlocksOf(skill)) {
    if (b.first > n) continue;  // the report did not reach this block
    const int last = std::min(b.last, n);
    const double share = BlockShare(levels, b.first, last);
    // The small slack keeps rounding from failing a share that lies exactly on a bound.
    if (share < b.min - 1e-9 || share > b.max + 1e-9) {
      misses.push_back({who + " levels " + std::to_string(b.first) + "-" + std::to_string(last) + ": " +
                            Percent(share) + " won, target " + Percent(b.min) + " to " + Percent(b.max),
                        range(b.first, last)});
    }
  }
  if (const CurveSkillRule* r = RuleFor(target.levelMin, skill)) {
    for (const LevelSummary& l : levels) {
      if (l.results > 0 && WinShare(l) < r->a - 1e-9) {
        misses.push_back({who + " level " + std::to_string(l.level) + ": " + Percent(WinShare(l)) +
                              " won, every level needs " + Percent(r->a),
                          {l.level}});
      }
    }
  }
  if (const CurveSkillRule* r = RuleFor(target.firstDeath, skill)) {
    int first = 0;
    for (const LevelSummary& l : levels) {
      if (l.deaths > 0) {
        first = l.level;
        break;
      }
    }
    const int low = static_cast<int>(r->a), high = static_cast<int>(r->b);
    // With no death at all, the rule is broken only if the report reached `high`: for a target of
    // 10 to 30, 20 deathless levels prove nothing yet, 30 do.
    if (first == 0 ? n >= high : (first < low || first > high)) {
      misses.push_back({who + ": first death on level " + (first ? std::to_string(first) : std::string("none")) +
                            ", target " + std::to_string(low) + " to " + std::to_string(high),
                        first ? std::vector<int>{first} : std::vector<int>{}});
    }
  }
  if (const CurveSkillRule* r = RuleFor(target.cliff, skill)) {
    for (int i = 0; i < n; ++i) {
      const LevelSummary& l = levels[static_cast<size_t>(i)];
      if (l.results == 0) continue;
      // Five on each side, or ten on one side at the ends.
      int from = std::max(0, i - 5), to = std::min(n - 1, i + 5);
      // Near an end the window grows inward to keep ten neighbours: with n = 50, i = 2 widens 0..7
      // to 0..10, and i = 48 widens 43..49 to 39..49. With 11 levels or fewer it covers them all.
      if (to - from < 10) {
        if (from == 0) to = std::min(n - 1, 10);
        if (to == n - 1) from = std::max(0, n - 11);
      }
      double sum = 0.0;
      int count = 0;
      for (int j = from; j <= to; ++j) {
        if (j == i || levels[static_cast<size_t>(j)].results == 0) continue;
        // Here each neighbour weighs the same, however many results it has.
        sum += WinShare(levels[static_cast<size_t>(j)]);
        ++count;
      }
      if (count == 0) continue;
      const double around = sum / count;
      // With neighbours at 80 % and a rule of 0.25, a level at 55 % still passes and one at 54 %
      // is a cliff.
      if (WinShare(l) < around - r->a - 1e-9) {
        misses.push_back({who + " level " + std::to_string(l.level) + " is a cliff: " + Percent(WinShare(l)) +
                              " won, its neighbours " + Percent(around),
                          {l.level}});
      }
    }
  }
  if (const CurveSkillRule* r = RuleFor(target.special, skill)) {
    // Dig levels are left out: touching a deadly piece ends them with a win
    // (their reward is the depth dug), so their share won cannot be lower.
    const struct {
      int type;
      const char* name;
    } kinds[] = {{1, "challenge"}};
    for (const auto& k : kinds) {
      double special = 0.0, around = 0.0;
      if (!SpecialAgainstNeighbours(levels, k.type, &special, &around)) continue;
      // The rule's share is the gap required: with normal levels at 70 % and a rule of 0.10,
      // special levels pass at 60 % and miss at 65 %.
      if (special > around - r->a + 1e-9) {
        std::vector<int> which;
        for (const LevelSummary& l : levels) {
          if (l.levelType == k.type) which.push_back(l.level);
        }
        misses.push_back({who + ": " + k.name + " levels " + Percent(special) + " won, the normal levels around them " +
                              Percent(around) + "; they should be harder",
                          which});
      }
    }
  }
  if (const CurveSkillRule* r = RuleFor(target.hell, skill)) {
    if (hell.empty()) {
      misses.push_back({who + ": the hell stages were not played", {}});
    } else {
      // Hell stages are compared with the last 25 levels, 76 to 100 when n is 100, or with all of
      // them when there are fewer.
      const int lastFirst = std::max(1, n - 24);
      const std::string lastName = "levels " + std::to_string(lastFirst) + "-" + std::to_string(n);
      const std::vector<LevelSummary> lastBlock(levels.begin() + (lastFirst - 1), levels.end());
      const double last = BlockShare(levels, lastFirst, n);
      const double share = BlockShare(hell, 1, static_cast<int>(hell.size()));
      // When both shares are 0 no gap is possible, so the shares are not compared and the deaths
      // per play below decide alone.
      if (!(share == 0.0 && last == 0.0) && share > last - r->a + 1e-9) {
        misses.push_back({who + ": hell stages " + Percent(share) + " won, " + lastName + " " + Percent(last) +
                              "; they should be harder",
                          {}});
      }
      const double hellDeaths = DeathsPerPlay(hell), lastDeaths = DeathsPerPlay(lastBlock);
      // An equal death rate is a miss too: hell stages must cost strictly more deaths per play.
      if (hellDeaths <= lastDeaths) {
        char buf[160];
        std::snprintf(buf, sizeof buf, ": hell stages %.2f deaths per play, %s %.2f; they should be harder", hellDeaths,
                      lastName.c_str(), lastDeaths);
        misses.push_back({who + buf, {}});
      }
    }
  }
  return misses;
}

}  // namespace ringfall::app
