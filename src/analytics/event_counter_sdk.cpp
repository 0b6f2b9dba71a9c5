#include "analytics/event_counter_sdk.h"

#include "analytics/json_text.h"
#include "analytics/sdk_journal.h"
#include "config/secret_mask.h"

namespace OrvoGames::Tracking {

void EventCounterSdk::Init(const std::string& appKey, const std::string& channel) {
  JsonObjectWriter line;
  SdkJournal::Append(
      kJournal,
      line.String("call", "init").String("appKey", Config::MaskSecret(appKey)).String("channel", channel).Finish());
}

// Does not check that Init ran; the manager skips this call when its key is empty.
void EventCounterSdk::SetEvent(const std::string& eventId) {
  JsonObjectWriter line;
  SdkJournal::Append(kJournal, line.String("call", "setEvent").String("eventId", eventId).Finish());
}

}  // namespace OrvoGames::Tracking
