/*
 * Reads and flips the sound, music and vibration switches in the preferences store and passes the
 * result on to the audio engine, the profile and the two callbacks. The store holds the truth:
 * each toggle writes it first, and ApplyVolume then derives the volume from it.
 */
#include "ui/sound_settings.h"

#include "data/base_profile.h"
#include "engine/audio/audio.h"
#include "engine/storage/player_prefs.h"

namespace ui {
namespace {

using engine::PlayerPrefs;

bool On(const char* key) { return PlayerPrefs::GetInt(key, 1) == 1; }

// The panel switch rule: on only when the key exists and is not 1.
bool Flip(const char* key) {
  // Traced: missing or 1 is stored as 0, while 0 or a stray 5 is stored as 1.
  const bool on = PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 1) != 1;
  PlayerPrefs::SetInt(key, on ? 1 : 0);
  return on;
}

}  // namespace

bool SoundSettings::SoundOn() { return On("soundsOn"); }
bool SoundSettings::MusicOn() { return On("musicOn"); }
bool SoundSettings::VibrateOn() { return On("vibrateOn"); }

void SoundSettings::ApplyVolume() {
  volume_ = SoundOn() ? 1.0f : 0.0f;
  engine::AudioListener::SetVolume(volume_);
  engine::Audio::SetSoundOn(volume_ > 0.0f);
  engine::Audio::SetMusicOn(MusicOn());
  // Called last, so a listener already finds the engine switches updated.
  if (onVolume) onVolume(volume_);
}

void SoundSettings::Normalise() {
  // "musicOn" is not rewritten here; MusicOn() reads a missing key as on anyway.
  for (const char* key : {"vibrateOn", "soundsOn"}) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
    const int value = PlayerPrefs::GetInt(key, 1);
    if (value != 0 && value != 1) PlayerPrefs::SetInt(key, 0);
  }
  BaseProfile::vibrateOn = VibrateOn() ? 1 : 0;
  ApplyVolume();
}

bool SoundSettings::ToggleSound() {
  const bool on = Flip("soundsOn");
  ApplyVolume();
  return on;
}

bool SoundSettings::ToggleVibrate() {
  const bool on = Flip("vibrateOn");
  // The profile keeps its own copy of this switch, which has to follow the stored one.
  BaseProfile::vibrateOn = on ? 1 : 0;
  return on;
}

bool SoundSettings::ToggleMusicButton() {
  // Music has no part in the listener volume, so only its own switch and callback are updated.
  const bool on = !MusicOn();
  PlayerPrefs::SetInt("musicOn", on ? 1 : 0);
  engine::Audio::SetMusicOn(on);
  if (onMusic) onMusic(on);
  return on;
}

bool SoundSettings::ToggleSoundButton() {
  const bool on = !SoundOn();
  PlayerPrefs::SetInt("soundsOn", on ? 1 : 0);
  ApplyVolume();
  return on;
}

}  // namespace ui
