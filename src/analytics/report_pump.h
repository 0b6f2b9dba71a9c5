#pragma once
// The per-frame step of reporting, on the main thread: report retries after
// their back-off, a due error summary, and the SDK journals to their files.

namespace OrvoGames::Tracking {

void PumpReports();

}  // namespace OrvoGames::Tracking
