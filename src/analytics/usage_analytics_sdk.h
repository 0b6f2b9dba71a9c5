#pragma once
// Stand-in for the outside usage analytics SDK (sessions, events with a
// label and parameters). Each call is one line of the journal file
// "analytics_usage.jsonl" (see sdk_journal.h); the app key is written masked.

#include <string>

#include "analytics/track_params.h"

namespace OrvoGames::Tracking {

class UsageAnalyticsSdk {
 public:
  static constexpr const char* kJournal = "analytics_usage.jsonl";

  static void SetLogEnabled(bool enabled);
  static void SessionStarted(const std::string& appKey, const std::string& channel);
  static void SetExceptionReportEnabled(bool enabled);
  static void OnEvent(const std::string& eventId);
  static void OnEvent(const std::string& eventId, const std::string& label, const TrackParams& parameters);
  static void SessionStopped();
};

}  // namespace OrvoGames::Tracking
