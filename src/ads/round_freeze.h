#pragma once
// RoundFreeze: while an interstitial or a rewarded video covers the game,
// the round stands still. Scaled time stops (the ball, the tower's coasting,
// timed tasks) and the tower takes no drags; both come back as they were
// when the ad ends. The freeze is process-wide, the connection to the ad
// manager belongs to a scene's menu: an ad opened in one scene and closed
// in the next still thaws the round. Main thread only.

namespace engine {
class Object;
}

namespace ringfall::ads {

class RoundFreeze {
 public:
  // Makes `menu` the owner of the ad manager's full-screen observer (it dies
  // with the menu's scene) and `*pauseFlag` (the menu's pause flag, which
  // the tower reads to ignore drags) the flag a freeze sets while `menu`
  // lives. A freeze still on while no ad is open (its end fell between two
  // scenes) is lifted here.
  static void Connect(const engine::Object& menu, bool* pauseFlag);

  static bool IsFrozen();
  // What covers the round. The splash has no end report on a phone (it is an
  // activity of its own, the game is paused behind it); the desktop panel
  // that stands in for it freezes the round itself.
  enum class FreezeSource { Ad, Splash };
  // An ad opened / ended (the observer's calls, the splash panel, tests).
  // The round thaws when no source holds it any more.
  static void Freeze(FreezeSource source = FreezeSource::Ad);
  static void Thaw(FreezeSource source = FreezeSource::Ad);
  // Forgets the freeze without touching the time scale (engine resets).
  static void Reset();
};

}  // namespace ringfall::ads
