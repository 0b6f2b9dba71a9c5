#pragma once
// What the published remote configuration says about reporting. Until a
// configuration is published nothing is sent to the event or error
// endpoints. The configuration owner calls Publish when it publishes the
// remote configuration; the reporters read the switches from any thread.

namespace OrvoGames::Tracking {

struct ReportSwitches {
  bool openErrorReport = false;      // the error reporter
  bool openDataTracker = false;      // the own event tracker
  bool openDataTrackerBase = false;  // that tracker's base events
};

class TrackingSwitches {
 public:
  static void Publish(const ReportSwitches& switches);
  // Back to "nothing published" (tests).
  static void Unpublish();

  static bool published();
  static bool shouldOpenErrorReport();      // published and switched on
  static bool shouldOpenDataTracker();      // published and switched on
  static bool shouldOpenDataTrackerBase();  // published and switched on
};

}  // namespace OrvoGames::Tracking
