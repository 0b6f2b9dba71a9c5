#pragma once
// EventReport: the one reporter of the event endpoint (path "/event" on the
// report server). Created on first use.

#include <string>
#include <string_view>

#include "analytics/http_report.h"

namespace OrvoGames::Net {

class EventReport : public HttpReport {
 public:
  static constexpr size_t kQueueCapacity = 256;
  static constexpr const char* kPath = "/event";

  static EventReport& Instance();

  // Posts the UTF-8 text to the endpoint.
  void SendEvent(std::string_view text);
  // Replaces the endpoint address.
  void Init(const std::string& url) { setSeverUrl(url); }

 private:
  EventReport();
};

}  // namespace OrvoGames::Net
