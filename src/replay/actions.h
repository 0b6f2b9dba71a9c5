#pragma once
// Actions: what reaches the game without going through the pointer queue,
// by name, so a recording can note it and a replay can do it again at the
// same frame. Built in: "click" (a button by scene path, `text`),
// "close_message" (the menu's message box, `number` = its answer),
// "revive_offer" (take the revive on offer), "go_home" (leave the round for
// the home screen), "skip_level" (move the profile on one level),
// "start_play" (build the level and start, as the home screen's tap),
// "screen" (the window's size changed, `text` = "WIDTHxHEIGHT"). The
// program adds its own (the window's back key, focus changes).

#include <functional>
#include <string>

namespace replay {

struct Action {
  std::string name;
  std::string text;
  int number = 0;
  bool operator==(const Action&) const = default;
};

class Actions {
 public:
  using Handler = std::function<void(const Action&)>;
  // Replaces any handler of that name.
  static void Register(const std::string& name, Handler handler);
  static void Unregister(const std::string& name);
  static bool Known(const std::string& name);
  // Does the action (an unknown name does nothing and logs a warning) and
  // notes it in the active recorder. False for an unknown name.
  static bool Perform(const Action& action);
  // Does it without noting it (the player).
  static bool Run(const Action& action);
};

}  // namespace replay
