#pragma once
// AppLifecycle: the app going to the background and back. On desktop the
// window losing the input focus is the app going to the background, and
// gaining it again is its return; the front end reports each change with
// OnFocusChanged. Listeners run in the caller's thread (the front end's main
// thread), in the order added.

#include <functional>

namespace engine {

class AppLifecycle {
 public:
  static void OnFocusChanged(bool hasFocus);
  static bool hasFocus();

  static int AddFocusListener(std::function<void(bool hasFocus)> listener);
  static void RemoveFocusListener(int handle);
};

}  // namespace engine
