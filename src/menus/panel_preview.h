#pragma once
// Opens a menu panel by name, as its home-screen button would: "home",
// "shop", "skins", "settings", "7day", "hell", "topup", "pause", "gameover"
// (the death screen of a round), "message". For screenshots and manual
// checks of the layout; false for a name it does not know or without a menu.

#include <string>
#include <vector>

namespace ringfall::menus {

bool OpenPanelForPreview(const std::string& name);
const std::vector<std::string>& PreviewPanelNames();

}  // namespace ringfall::menus
