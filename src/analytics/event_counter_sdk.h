#pragma once
// Stand-in for the outside event counter SDK (counts events by name). Each
// call is one line of "analytics_counter.jsonl"; the app key is masked.

#include <string>

namespace OrvoGames::Tracking {

class EventCounterSdk {
 public:
  static constexpr const char* kJournal = "analytics_counter.jsonl";

  static void Init(const std::string& appKey, const std::string& channel);
  static void SetEvent(const std::string& eventId);
};

}  // namespace OrvoGames::Tracking
