#pragma once
// Opens one screen of the game at start, the way a player reaches it (a
// development aid: the program's --screen, and layout tests): "home", "play"
// (the in-round HUD), "gameover" (a death with the revive offer), "finish"
// (a won level), "shop", "skins", "settings", "hell" (the hell-stage list),
// "hellplay" (the first hell stage's HUD), "daily" (the seven-day panel),
// "leaderboard", "privacy", "free" (the shop's page of bundles paid in
// videos), "vip" (the VIP offer).

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace ringfall::menus {

const std::vector<std::string>& ScreenNames();

class ScreenOpener : public engine::Component {
 public:
  std::string screen;
  // Whether the screen is open (a round screen once its round reached it).
  bool done() const { return done_; }
  void Update() override;

 private:
  bool Step();
  int frames_ = 0;
  int stage_ = 0;
  bool done_ = false;
  bool opened_ = false;  // the screen was opened; done once its panels arrived
};

}  // namespace ringfall::menus
