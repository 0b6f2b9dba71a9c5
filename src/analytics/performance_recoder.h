#pragma once
// PerformanceRecoder: a small per-frame timing log. The main components time
// their per-frame step (SetStart at the start, SetEnd with the elapsed
// milliseconds at the end, under "mc", "Base", "UI" and "MainCamera"). When a
// name comes round again a full round has been measured: every step of 50 ms
// or more is logged as "<name> : N ms" and the round starts afresh, so slow
// steps show about every other frame. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PerformanceRecoder {
 public:
  static constexpr int64_t kSlowMilliseconds = 50;

  static void SetStart(const std::string& name);
  static void SetEnd(const std::string& name, int64_t milliseconds);

  // The round being measured, in the order the names were added.
  static const std::vector<std::pair<std::string, int64_t>>& datas();
  static void Clear();
};
