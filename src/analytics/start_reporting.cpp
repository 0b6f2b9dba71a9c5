#include "analytics/analytics.h"

#include "analytics/config_hookup.h"

namespace OrvoGames::Tracking {

void StartReporting(const ReportingSetup& setup) {
  SdkJournal::SetDirectory(setup.profileDir);
  SetReportServer(setup.reportServer);
  Net::ErrorReport::Install();
  OrvoDataTracker::StartUp();
  ConnectToConfiguration();
}

}  // namespace OrvoGames::Tracking
