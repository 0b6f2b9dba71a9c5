#pragma once
// The window's events for whoever runs in it: the back action (Esc) and the
// app going to the background or coming back. Handlers run on the main
// thread, in the order added, while the window pumps its events.
//
// Lives in src/app until the engine has an application module.

#include <functional>

namespace ringfall::app {

class AppEvents {
 public:
  using BackHandler = std::function<void()>;
  using FocusHandler = std::function<void(bool inForeground)>;

  static int AddBackHandler(BackHandler handler);
  static int AddFocusHandler(FocusHandler handler);
  static void Remove(int handle);

  static void Back();
  static void FocusChanged(bool inForeground);
  static void Clear();
};

}  // namespace ringfall::app
