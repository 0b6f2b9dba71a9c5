/*
 * Counts live guards per thread, so nested guards keep active() true until the outermost ends.
 */
#include "analytics/report_guard.h"

namespace OrvoGames::Net {
namespace {
thread_local int t_depth = 0;
}  // namespace

ReportGuard::ReportGuard() { ++t_depth; }
ReportGuard::~ReportGuard() { --t_depth; }
bool ReportGuard::active() { return t_depth > 0; }

}  // namespace OrvoGames::Net
