#pragma once
// The keyboard's buttons: Esc works as a phone's back key (closes the panel
// on top, pauses a round), Space and Enter as a tap on the screen's main
// button (play, OK, next, restart). Each presses the topmost shown button of
// its role that a tap at its middle would reach, so a covered panel's
// buttons never answer.

namespace ringfall::menus {

// True when a button answered.
bool PressBackKey();
bool PressConfirmKey();

}  // namespace ringfall::menus
