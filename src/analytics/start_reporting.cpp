/*
 * Starts event and error reporting and, at shutdown, gives waiting reports a limited time to go
 * out. StartReporting sets the server address before UseJournal, which reads both endpoints to
 * queue the stored reports again. The opened journal is shared by a static pointer here and by the
 * two senders. FinishReporting pumps until both queues are empty or the time is up, then releases
 * the journal.
 */
#include "analytics/analytics.h"

#include "analytics/config_hookup.h"
#include "analytics/error_report.h"
#include "analytics/event_report.h"
#include "analytics/report_pump.h"
#include "engine/core/log.h"
#include "engine/storage/report_journal.h"

#include <filesystem>
#include <memory>

#include <string>
#include <thread>

namespace OrvoGames::Tracking {

namespace {

// Null while reports live in memory only; FinishReporting reads that to word its warning and to
// decide whether there is a journal to detach.
std::shared_ptr<engine::ReportJournal>& Journal() {
  static std::shared_ptr<engine::ReportJournal> journal;
  return journal;
}

// Reports wait in the profile's journal until the server took them, across
// runs; without a profile (or a server) they live in memory.
void UseJournal(const ReportingSetup& setup) {
  Journal().reset();
  if (setup.profileDir.empty() || setup.reportServer.empty()) return;
  const std::string path = (std::filesystem::path(setup.profileDir) / "report_queue.sqlite").string();
  auto opened = engine::ReportJournal::Open(path);
  if (!opened) {
    engine::Log::Warning("[Report] " + path + " cannot be used (" + opened.error() + "); reports wait in memory only");
    return;
  }
  Journal() = std::move(*opened);
  auto& events = Net::EventReport::Instance();
  events.sender().SetJournal(Journal(), events.severUrl(), events.timeOut);
  auto& errors = Net::ErrorReport::reporter();
  errors.sender().SetJournal(Journal(), Net::ErrorReport::endpoint(), Net::ErrorReport::timeOut);
}

}  // namespace

void StartReporting(const ReportingSetup& setup) {
  SdkJournal::SetDirectory(setup.profileDir);
  SetReportServer(setup.reportServer);
  UseJournal(setup);
  Net::ErrorReport::Install();
  OrvoDataTracker::StartUp();
  ConnectToConfiguration();
}

void FinishReporting(std::chrono::milliseconds limit) {
  auto& events = Net::EventReport::Instance().sender();
  auto& errors = Net::ErrorReport::reporter().sender();
  const auto until = std::chrono::steady_clock::now() + limit;
  bool sent = false;
  // The pump comes before the clock check, so a limit of 0 still gets one round. Retries start
  // from a pump, hence one per turn. queued() includes reports in flight, so a sum of 0 means no
  // post is still awaiting its answer.
  for (;;) {
    PumpReports();
    if (events.queued() + errors.queued() == 0) {
      sent = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!sent) {
    engine::Log::Warning("[Report] " + std::to_string(events.queued()) + " events and " +
                         std::to_string(errors.queued()) + " error reports not sent before exit" +
                         (Journal() ? " (kept for the next start)" : ""));
  }
  if (Journal()) {
    events.SetJournal(nullptr, {}, 0);
    errors.SetJournal(nullptr, {}, 0);
    Journal().reset();
  }
}

}  // namespace OrvoGames::Tracking
