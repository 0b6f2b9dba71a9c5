#pragma once
// Stand-in for the outside install attribution SDK. Each call is one line
// of "analytics_attribution.jsonl"; the developer key is masked.

#include <string>

#include "analytics/track_params.h"

namespace OrvoGames::Tracking {

class InstallAttributionSdk {
 public:
  static constexpr const char* kJournal = "analytics_attribution.jsonl";

  static void SetKey(const std::string& key);
  static void SetAppId(const std::string& appId);
  // `callbackObject` names the object that receives the SDK's callbacks.
  static void Init(const std::string& key, const std::string& callbackObject);
  static void TrackEvent(const std::string& eventId, const TrackParams& parameters);
};

}  // namespace OrvoGames::Tracking
