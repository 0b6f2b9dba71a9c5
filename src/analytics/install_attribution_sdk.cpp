/*
 * Records each call as one JSON line in the attribution journal. Every method fills a fresh writer
 * and passes it to Write, which finishes the line and appends it.
 */
#include "analytics/install_attribution_sdk.h"

#include "analytics/json_text.h"
#include "analytics/sdk_journal.h"
#include "config/secret_mask.h"

namespace OrvoGames::Tracking {
namespace {
// The non-const reference cannot bind to a temporary, so callers name their writer first.
void Write(JsonObjectWriter& line) { SdkJournal::Append(InstallAttributionSdk::kJournal, line.Finish()); }
}  // namespace

void InstallAttributionSdk::SetKey(const std::string& key) {
  JsonObjectWriter line;
  Write(line.String("call", "setKey").String("key", Config::MaskSecret(key)));
}

void InstallAttributionSdk::SetAppId(const std::string& appId) {
  JsonObjectWriter line;
  Write(line.String("call", "setAppId").String("appId", appId));
}

void InstallAttributionSdk::Init(const std::string& key, const std::string& callbackObject) {
  JsonObjectWriter line;
  Write(line.String("call", "init").String("key", Config::MaskSecret(key)).String("callbackObject", callbackObject));
}

// For an event without parameters the manager passes an empty set, so there is no null case here.
void InstallAttributionSdk::TrackEvent(const std::string& eventId, const TrackParams& parameters) {
  JsonObjectWriter line;
  Write(line.String("call", "trackEvent").String("eventId", eventId).Object("parameters", parameters));
}

}  // namespace OrvoGames::Tracking
