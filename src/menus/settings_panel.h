#pragma once
// The settings panel: sound, vibration and music switches, the turn
// sensitivity, the language choice, and the way to the records and the
// privacy policy.

#include <string>

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class SettingsPanel : public MenuPanel {
 public:
  // Shows the stored switches and the panel (with a click).
  void Open();
  void Close();
  // The switches: each turns its setting over and draws it.
  void ToggleSound();
  void ToggleVibrate();
  void ToggleMusic();
  // Draws the music switch after the stored setting.
  void ShowMusic(bool on);

  // The "off" covers of the three switches.
  engine::Ref<engine::GameObject> soundOff, vibrateOff, musicOff;
};

// Builds the panel (inactive) under `canvas`.
SettingsPanel* BuildSettingsPanel(engine::GameObject* canvas);

// The stored language choice ("playerLanguage"), applied before any text is
// looked up.
void ApplyStoredLanguage();
// Picks a language ("en", "zh", ...) for good and, on the home screen,
// rebuilds the scene in it; false for an unknown code.
bool ChooseLanguage(const std::string& code);

}  // namespace ringfall::menus
