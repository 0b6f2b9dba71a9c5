// Fuzzes the dev server's report frame decoder and the readers of the event
// and error payloads. A body that decodes must be exactly what the game's
// framing makes of the decoded payload.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/report_frame.h"
#include "report_documents.h"
#include "report_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  devserver::ReportFrame frame;
  std::string error;
  if (!devserver::DecodeReportFrame(body, frame, error)) return 0;
  if (OrvoGames::Net::FrameReportBody(frame.payload) != body) __builtin_trap();
  devserver::EventDocument event;
  (void)devserver::ParseEventDocument(frame.payload, event, error);
  devserver::ErrorReportText report;
  (void)devserver::ParseErrorReport(frame.payload, report, error);
  return 0;
}
