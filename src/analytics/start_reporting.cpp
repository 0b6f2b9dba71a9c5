/*
 * Starts reporting in a fixed order, journal directory and report server first, configuration
 * hookup last; finishing pumps the reports once more.
 */
#include "analytics/analytics.h"

#include "analytics/config_hookup.h"
#include "analytics/report_pump.h"

namespace OrvoGames::Tracking {

void StartReporting(const ReportingSetup& setup) {
  SdkJournal::SetDirectory(setup.profileDir);
  SetReportServer(setup.reportServer);
  Net::ErrorReport::Install();
  OrvoDataTracker::StartUp();
  ConnectToConfiguration();
}

void FinishReporting() { PumpReports(); }

}  // namespace OrvoGames::Tracking
