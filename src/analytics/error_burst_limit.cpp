/*
 * Counts reports per window and carries held-back errors over into a later summary.
 */
#include "analytics/error_burst_limit.h"

namespace OrvoGames::Net {

ErrorBurstLimit::Decision ErrorBurstLimit::OnError(double now) {
  Decision decision;
  const bool tooSoon = hasLast_ && now - last_ < kMinInterval;
  hasLast_ = true;
  // Held-back errors move this mark too: of errors at 0.00, 0.06 and 0.12 s, only the first can be
  // reported.
  last_ = now;
  if (!hasWindow_ || now - windowStart_ >= kWindowSeconds) {
    decision.summaryOf = heldBack_;
    heldBack_ = 0;
    hasWindow_ = true;
    windowStart_ = now;
    sentInWindow_ = 0;
  }
  if (tooSoon || sentInWindow_ >= kMaxPerWindow) {
    ++heldBack_;
    return decision;
  }
  ++sentInWindow_;
  decision.report = true;
  return decision;
}

uint64_t ErrorBurstLimit::TakeDueSummary(double now) {
  if (heldBack_ == 0 || !hasWindow_ || now - windowStart_ < kWindowSeconds) return 0;
  const uint64_t count = heldBack_;
  heldBack_ = 0;
  // The next error then opens a window at its own time.
  hasWindow_ = false;
  sentInWindow_ = 0;
  return count;
}

}  // namespace OrvoGames::Net
