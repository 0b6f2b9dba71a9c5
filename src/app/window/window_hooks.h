#pragma once
// What the window tells the game: the back action (Esc) and the app going
// to the background or coming back (window focus lost / gained).

#include <functional>

namespace app {

struct WindowHooks {
  std::function<void()> onBack;
  std::function<void(bool inForeground)> onFocusChanged;
};

}  // namespace app
