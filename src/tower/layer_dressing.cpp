/*
 * Decides from tags alone whether a child of a layer is removed, first by level type and then by
 * theme. Matching is exact, so a tag outside these lists is kept.
 */
#include "tower/layer_dressing.h"

#include <array>

namespace ringfall::tower {
namespace {

constexpr std::array<std::string_view, 7> kLevelDecorations = {"wall",  "window",     "fence", "warning labels",
                                                               "candy", "miner lamp", "zhizhu"};
// A dig level keeps its fence, warning labels and miner lamps.
constexpr std::array<std::string_view, 4> kDigRemoves = {"wall", "window", "candy", "zhizhu"};

template <size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view tag) {
  for (std::string_view t : list) {
    if (t == tag) return true;
  }
  return false;
}

}  // namespace

bool IsLevelDecoration(std::string_view tag) { return In(kLevelDecorations, tag); }

// A type outside 0 to 2 removes nothing, and LevelTypeFiltersTheme() is false for it too.
bool RemovedByLevelType(int gametype, std::string_view tag) {
  switch (gametype) {
    case 0:
    case 1:
      return In(kLevelDecorations, tag);
    case 2:
      return In(kDigRemoves, tag);
    default:
      return false;
  }
}

bool LevelTypeFiltersTheme(int gametype) { return gametype >= 0 && gametype <= 2; }

// The first three rules look at the type passed in, the last at the theme in use. With type
// ShuiGuo, for example, "candy" and "dragonfruit" both go, while "Fail_0" still depends on
// `chosen`.
bool RemovedByTheme(ThemeType type, ThemeType chosen, std::string_view tag) {
  if (type != ShuiGuo_HuoLongGuo && tag == "dragonfruit") return true;
  if (type == ShuiGuo && In(kLevelDecorations, tag)) return true;
  if (type != TaiKong && tag == "chenshi") return true;
  if (chosen != ChenShi && tag == "Fail_0") return true;
  return false;
}

}  // namespace ringfall::tower
