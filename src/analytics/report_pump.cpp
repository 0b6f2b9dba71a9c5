/*
 * Advances event reports, then error reports, then flushes the SDK journals, in one call.
 */
#include "analytics/report_pump.h"

#include "analytics/error_report.h"
#include "analytics/event_report.h"
#include "analytics/sdk_journal.h"

namespace OrvoGames::Tracking {

void PumpReports() {
  Net::EventReport::Instance().sender().Pump();
  Net::ErrorReport::Pump();
  SdkJournal::Flush();
}

}  // namespace OrvoGames::Tracking
