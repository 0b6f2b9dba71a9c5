/*
 * Keeps named timings in one list, in the order they were added. SetStart either opens an entry
 * or, on a name already listed, logs the slow entries and empties the list.
 */
#include "analytics/performance_recoder.h"

#include "engine/core/log.h"

namespace {

std::vector<std::pair<std::string, int64_t>>& Datas() {
  static std::vector<std::pair<std::string, int64_t>> datas;
  return datas;
}

// The pointer is valid only until the list next grows or is cleared.
std::pair<std::string, int64_t>* Find(const std::string& name) {
  for (auto& entry : Datas()) {
    if (entry.first == name) return &entry;
  }
  return nullptr;
}

}  // namespace

void PerformanceRecoder::SetStart(const std::string& name) {
  if (Find(name) == nullptr) {
    // Starting at 0 keeps a step that never reaches SetEnd out of the slow log.
    Datas().emplace_back(name, 0);
    return;
  }
  for (const auto& [step, ms] : Datas()) {
    if (ms >= kSlowMilliseconds) engine::Log::Info("<" + step + "> : " + std::to_string(ms) + " ms");
  }
  Datas().clear();
}

void PerformanceRecoder::SetEnd(const std::string& name, int64_t milliseconds) {
  if (auto* entry = Find(name)) {
    entry->second = milliseconds;
  } else {
    // Needed when SetStart has just emptied the list and so left no entry for this name.
    Datas().emplace_back(name, milliseconds);
  }
}

const std::vector<std::pair<std::string, int64_t>>& PerformanceRecoder::datas() { return Datas(); }
void PerformanceRecoder::Clear() { Datas().clear(); }
