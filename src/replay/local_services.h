#pragma once
// A recorded or replayed run plays on what the machine holds: the
// configuration is the local copy (a fetch answers "offline" at once rather
// than on a network thread at a moment no replay can repeat), and neither the
// ad manager nor the cash-reward client starts (their replies come on other
// threads at such moments too). Scene steps give the ball and the menu ads
// that never show.

namespace replay {

// Call after the program has hooked up its services and before the first frame.
// `reason` says why in the configuration's "offline (...)" line.
void UseLocalServicesOnly(const char* reason = "a recorded run uses the local configuration");
// Only the configuration part: every fetch answers "offline (<reason>)" at once.
void UseLocalConfiguration(const char* reason);
// Whether UseLocalServicesOnly ran in this process.
bool LocalServicesOnly();
// Whether the configuration has been loaded (local or remote).
bool ConfigurationLoaded();
// Runs the Start of what the program set up before the first scene (the
// configuration owner), so a replay of a round of a running session starts
// with the configuration loaded, as that round did.
void StartServicesBeforeScene();
// Game scene step name of the no-ads step.
inline constexpr const char* kNoAdsStep = "replay-no-ads";

}  // namespace replay
