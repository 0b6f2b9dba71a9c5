#pragma once
// Marks the stretch of a thread that is busy reporting (the log subscriber
// of the error reporter, a report's post on a pool worker). Log lines
// written there are never turned into error reports, so a failed report
// cannot produce another report.

namespace OrvoGames::Net {

class ReportGuard {
 public:
  ReportGuard();
  ~ReportGuard();
  ReportGuard(const ReportGuard&) = delete;
  ReportGuard& operator=(const ReportGuard&) = delete;

  // True while a guard is alive on the calling thread.
  static bool active();
};

}  // namespace OrvoGames::Net
