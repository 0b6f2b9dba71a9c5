#pragma once
// analytics: event tracking (the tracking manager, the own event tracker,
// the stand-ins of the outside analytics SDKs and their journals), error
// reports from the app log, the report body framing and bounded report
// queues, and the per-frame performance log. Calls the engine, platform
// (single instances), net (the HTTP request class), util and config (the
// app settings, the published configuration).
//
// Start-up, once per run before the first scene runs a step:
//   StartReporting({profileDir, reportServer});
// and at the end, before the thread pool's shutdown, FinishReporting().
// From then on the configuration owner's start-up starts the tracking
// manager with the app settings, and each publication of the remote
// configuration sets the reporting switches (config_hookup.h).

#include <chrono>
#include <string>

#include "analytics/data_tracking_manager.h"
#include "analytics/error_report.h"
#include "analytics/event_ids.h"
#include "analytics/event_report.h"
#include "analytics/orvo_data_tracker.h"
#include "analytics/performance_recoder.h"
#include "analytics/report_server.h"
#include "analytics/sdk_journal.h"
#include "analytics/track_params.h"
#include "analytics/tracking_settings.h"
#include "analytics/tracking_switches.h"

namespace OrvoGames::Tracking {

struct ReportingSetup {
  std::string profileDir;    // where the SDK journals go; "" writes none
  std::string reportServer;  // base address of the event and error endpoints; "" sends none
};

// Sets the journal folder and the report server, installs the error
// reporter, starts the own event tracker and connects to the configuration.
void StartReporting(const ReportingSetup& setup);
// At the end of the run, before the thread pool shuts down: writes the SDK
// journals out and sends what is queued, waiting up to `limit` (wall clock)
// for the endpoint to take it; what is left is counted in a warning.
void FinishReporting(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

}  // namespace OrvoGames::Tracking
