/*
 * Turns each usage analytics call into one JSON line of the journal kJournal. A method fills its
 * own writer, beginning with a "call" field that names the call, and Write finishes the text and
 * appends it. No session state is kept here, so an event line is written whether or not a session
 * was started.
 */
#include "analytics/usage_analytics_sdk.h"

#include "analytics/json_text.h"
#include "analytics/sdk_journal.h"
#include "config/secret_mask.h"

namespace OrvoGames::Tracking {
namespace {
// Takes a non-const reference, so callers keep a named writer alive while the chained calls fill
// it.
void Write(JsonObjectWriter& line) { SdkJournal::Append(UsageAnalyticsSdk::kJournal, line.Finish()); }
}  // namespace

void UsageAnalyticsSdk::SetLogEnabled(bool enabled) {
  JsonObjectWriter line;
  Write(line.String("call", "setLogEnabled").Bool("enabled", enabled));
}

void UsageAnalyticsSdk::SessionStarted(const std::string& appKey, const std::string& channel) {
  JsonObjectWriter line;
  Write(line.String("call", "sessionStarted").String("appKey", Config::MaskSecret(appKey)).String("channel", channel));
}

void UsageAnalyticsSdk::SetExceptionReportEnabled(bool enabled) {
  JsonObjectWriter line;
  Write(line.String("call", "setExceptionReportEnabled").Bool("enabled", enabled));
}

void UsageAnalyticsSdk::OnEvent(const std::string& eventId) {
  JsonObjectWriter line;
  Write(line.String("call", "onEvent").String("eventId", eventId));
}

// Shares the "onEvent" name with the short form; the label and parameters fields tell the lines
// apart.
void UsageAnalyticsSdk::OnEvent(const std::string& eventId, const std::string& label, const TrackParams& parameters) {
  JsonObjectWriter line;
  Write(line.String("call", "onEvent")
            .String("eventId", eventId)
            .String("label", label)
            .Object("parameters", parameters));
}

void UsageAnalyticsSdk::SessionStopped() {
  JsonObjectWriter line;
  Write(line.String("call", "sessionStopped"));
}

}  // namespace OrvoGames::Tracking
