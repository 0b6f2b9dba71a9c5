#pragma once
// What the event and error sinks read out of a frame's payload.
//
// An event is one JSON object with exactly "eventName" (string),
// "userInfo" and "parameters" (objects of strings). An error report is
// UTF-8 text of the lines "APPIdentifier:", "AppVersion:", "UDID:", "IDFA:",
// "Time:", "ErrorCondition:" (which may span lines) and "ErrorStackTrace"
// directly followed by the trace, ending with a line break.

#include <string>
#include <string_view>

namespace devserver {

struct EventDocument {
  std::string eventName;
  std::string userInfo;    // compact JSON object, members in the sent order
  std::string parameters;  // compact JSON object, members in the sent order
};

struct ErrorReportText {
  std::string appIdentifier;
  std::string appVersion;
  std::string udid;
  std::string idfa;
  std::string time;
  std::string condition;
  std::string stackTrace;
};

// False with the reason in `error` when the payload is not of that shape.
bool ParseEventDocument(std::string_view payload, EventDocument& out, std::string& error);
bool ParseErrorReport(std::string_view payload, ErrorReportText& out, std::string& error);

}  // namespace devserver
