/*
 * Strips trailing slashes from the base address, then gives each report channel base plus path, or
 * an empty address when nothing is left.
 */
#include "analytics/report_server.h"

#include "analytics/error_report.h"
#include "analytics/event_report.h"

namespace OrvoGames::Tracking {

void SetReportServer(const std::string& baseUrl) {
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  Net::EventReport::Instance().Init(base.empty() ? "" : base + Net::EventReport::kPath);
  Net::ErrorReport::SetEndpoint(base.empty() ? "" : base + Net::ErrorReport::kPath);
}

}  // namespace OrvoGames::Tracking
