/*
 * Keeps the reporting switches in one atomic word: publishing replaces the whole word, and each
 * query tests its own bit together with the published bit.
 */
#include "analytics/tracking_switches.h"

#include <atomic>

namespace OrvoGames::Tracking {
namespace {

// One word, so a reader never sees half of a publication.
enum Bits : unsigned { kPublished = 1, kErrorReport = 2, kDataTracker = 4, kDataTrackerBase = 8 };
std::atomic<unsigned> g_bits{0};

bool Has(unsigned bits) {
  const unsigned value = g_bits.load(std::memory_order_acquire);
  // Has(0) asks only whether anything is published. With only openDataTracker on, the word is 1|4
  // = 5: Has(4) compares 5 with 5 and holds, Has(8) compares 1 with 9 and fails.
  return (value & (kPublished | bits)) == (kPublished | bits);
}

}  // namespace

void TrackingSwitches::Publish(const ReportSwitches& switches) {
  unsigned bits = kPublished;
  if (switches.openErrorReport) bits |= kErrorReport;
  if (switches.openDataTracker) bits |= kDataTracker;
  if (switches.openDataTrackerBase) bits |= kDataTrackerBase;
  g_bits.store(bits, std::memory_order_release);
}

void TrackingSwitches::Unpublish() { g_bits.store(0, std::memory_order_release); }
bool TrackingSwitches::published() { return Has(0); }
bool TrackingSwitches::shouldOpenErrorReport() { return Has(kErrorReport); }
bool TrackingSwitches::shouldOpenDataTracker() { return Has(kDataTracker); }
bool TrackingSwitches::shouldOpenDataTrackerBase() { return Has(kDataTrackerBase); }

}  // namespace OrvoGames::Tracking
