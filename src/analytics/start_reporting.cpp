#include "analytics/analytics.h"

namespace OrvoGames::Tracking {

void StartReporting(const ReportingSetup& setup) {
  SdkJournal::SetDirectory(setup.profileDir);
  SetReportServer(setup.reportServer);
  Net::ErrorReport::Install();
  OrvoDataTracker::StartUp();
}

}  // namespace OrvoGames::Tracking
