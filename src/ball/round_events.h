#pragma once
// A log of what happens in rounds ("start level 3", "pass 4 +2", "smash 5
// +12", "death layer 7", "revive", "win level 3", ...), one line per event,
// for the headless runner and the replay test. Subscribers are called on the
// main thread in the order they subscribed.

#include <functional>
#include <string>
#include <string_view>

class RoundEvents {
 public:
  using Handler = std::function<void(std::string_view line)>;
  static int Subscribe(Handler handler);
  static void Unsubscribe(int handle);
  // No work at all when nobody listens.
  static bool listening();
  static void Emit(std::string_view line);
};
