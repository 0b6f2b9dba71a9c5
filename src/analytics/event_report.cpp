#include "analytics/event_report.h"

namespace OrvoGames::Net {

EventReport::EventReport() : HttpReport("event", kQueueCapacity) {}

EventReport& EventReport::Instance() {
  // Never destroyed: pool workers may still complete a post at exit.
  static EventReport* instance = new EventReport();
  return *instance;
}

void EventReport::SendEvent(std::string_view text) { HttpPost(severUrl(), text, timeOut); }

}  // namespace OrvoGames::Net
