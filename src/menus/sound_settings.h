#pragma once
// The settings switches kept in the preferences store: "soundsOn",
// "musicOn" and "vibrateOn" (1 = on; a missing key means on). The listener
// volume and the engine's sound and music switches follow.

#include <functional>

namespace ringfall::menus {

class SoundSettings {
 public:
  static bool SoundOn();
  static bool MusicOn();
  static bool VibrateOn();

  // Opening the settings panel: missing keys are stored as on, other values
  // than 1 are stored as 0; the volume follows.
  static void Normalise();
  // The panel's switches: a missing key counts as on, so the first press
  // turns it off. Each returns the new state.
  static bool ToggleSound();
  static bool ToggleVibrate();
  // The home screen's buttons ("musicOn" / "soundsOn", default on).
  static bool ToggleMusicButton();
  static bool ToggleSoundButton();

  static float listenerVolume() { return volume_; }
  static void ApplyVolume();
  static inline std::function<void(float volume)> onVolume;
  static inline std::function<void(bool on)> onMusic;

 private:
  static inline float volume_ = 1.0f;
};

}  // namespace ringfall::menus
