#pragma once
// RoundFreeze: while an interstitial or a rewarded video covers the game,
// the round stands still. Scaled time stops (the ball, the tower's coasting,
// timed tasks) and the tower takes no drags; both come back as they were
// when the ad ends. The freeze is process-wide, the connection to the ad
// manager belongs to a scene's menu: an ad opened in one scene and closed
// in the next still thaws the round. Main thread only.

class UI;

namespace OrvoGames::ad {

class RoundFreeze {
 public:
  // Makes `menu` the owner of the ad manager's full-screen observer (it dies
  // with the menu's scene). A freeze still on while no ad is open (its end
  // fell between two scenes) is lifted here.
  static void Connect(UI& menu);

  static bool frozen();
  // The ad opened / ended (the observer's calls; tests).
  static void Freeze();
  static void Thaw();
  // Forgets the freeze without touching the time scale (engine resets).
  static void Reset();
};

}  // namespace OrvoGames::ad
