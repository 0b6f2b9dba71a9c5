#pragma once
// Two panels of the settings page: the local records (best level, best
// score, each hell stage's best) that stand in for a platform leaderboard,
// and the privacy policy as in-game text in the player's language.

class UI;

namespace engine {
class GameObject;
}

namespace ui {

void BuildRecordsPanel(UI& ui, engine::GameObject* canvas);
void BuildPrivacyPanel(UI& ui, engine::GameObject* canvas);
// Fills the records panel from the profile (called when it opens).
void RefreshRecords(UI& ui);

}  // namespace ui
