#pragma once
// The window's focus as the game hears it: losing the input focus is the app
// going to the background, gaining it its return. Each change reaches the
// engine's app lifecycle (the Android side's foreground listener, hence the
// re-entry ad or splash) and the tracking manager ("Base_Backstage" and
// "Base_Reception").

namespace ringfall::app {

void ForwardFocusToGame(bool inForeground);

// Adds ForwardFocusToGame to the window's focus handlers; the AppEvents handle.
int ConnectFocusToGame();

}  // namespace ringfall::app
