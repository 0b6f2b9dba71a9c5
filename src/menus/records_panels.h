#pragma once
// Two panels of the settings page: the local records (best level, best
// score, each hell stage's best) that stand in for a platform leaderboard,
// and the privacy policy as in-game text in the player's language.

#include <string>

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class RecordsPanel : public MenuPanel {
 public:
  // Fills the list from the profile and shows it.
  void Open();
  void Close();
  void Refresh();

  engine::Ref<engine::GameObject> list;  // the rows' content
};

class PrivacyPanel : public MenuPanel {
 public:
  void Open();
  void Close();
  static inline std::string policyUrl = "https://ringfall.example/privacy";
};

RecordsPanel* BuildRecordsPanel(engine::GameObject* canvas);
PrivacyPanel* BuildPrivacyPanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
