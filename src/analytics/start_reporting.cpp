#include "analytics/analytics.h"

#include "analytics/config_hookup.h"
#include "analytics/error_report.h"
#include "analytics/event_report.h"
#include "analytics/report_pump.h"
#include "engine/core/log.h"

#include <string>
#include <thread>

namespace OrvoGames::Tracking {

void StartReporting(const ReportingSetup& setup) {
  SdkJournal::SetDirectory(setup.profileDir);
  SetReportServer(setup.reportServer);
  Net::ErrorReport::Install();
  OrvoDataTracker::StartUp();
  ConnectToConfiguration();
}

void FinishReporting(std::chrono::milliseconds limit) {
  auto& events = Net::EventReport::Instance().sender();
  auto& errors = Net::ErrorReport::reporter().sender();
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    PumpReports();
    if (events.queued() + errors.queued() == 0) return;
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::Log::Warning("[Report] " + std::to_string(events.queued()) + " events and " +
                       std::to_string(errors.queued()) + " error reports not sent before exit");
}

}  // namespace OrvoGames::Tracking
