// The balance report's target curve on arbitrary bytes: the reader never
// crashes, what it accepts is in range, and a check against it runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Fuzz targets link only the game library; the target and the per-level
// summary depend on nothing else, so their sources are built in here.
#include "app/balance/curve_target.cpp"
#include "app/balance/level_summary.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ringfall::app::CurveTarget t = ringfall::app::ParseCurveTarget(text);
  if (t.runs < 1) std::abort();
  for (const auto& b : t.blocks) {
    if (b.first < 1 || b.last < b.first || b.min < 0.0 || b.max > 1.0 || b.max < b.min) std::abort();
  }
  std::vector<ringfall::app::LevelSummary> levels(30), hell(3);
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i].level = static_cast<int>(i) + 1;
    levels[i].results = 4;
    levels[i].wins = static_cast<int>(i % 5);
    levels[i].deaths = 4 - levels[i].wins;
    levels[i].levelType = static_cast<int>(i % 3);
  }
  for (const float skill : t.Skills()) {
    (void)ringfall::app::CheckCurve(t, skill, levels, hell);
    (void)ringfall::app::LevelsOutsideBand(t, skill, levels);
  }
  return 0;
}
