/*
 * Reads and flips the stored switches and passes the result on to the engine's audio and the live
 * profile. ApplyVolume derives the listener volume from the sound switch, so a change to that key
 * must be followed by a call to it.
 */
#include "menus/sound_settings.h"

#include "engine/audio/audio.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {
namespace {

using ringfall::profile::IntKey;

bool On(const IntKey& key) { return key.Get() == 1; }

// The panel switch rule: on only when the key exists and is not 1.
bool Flip(const IntKey& key) {
  // A stored 1 becomes 0 and a stored 0 becomes 1; a missing key is stored as 0.
  const bool on = key.Has() && key.Get() != 1;
  key.Set(on ? 1 : 0);
  return on;
}

}  // namespace

bool SoundSettings::SoundOn() { return On(ringfall::profile::kSoundsOn); }
bool SoundSettings::MusicOn() { return On(ringfall::profile::kMusicOn); }
bool SoundSettings::VibrateOn() { return On(ringfall::profile::kVibrateOn); }

void SoundSettings::ApplyVolume() {
  volume_ = SoundOn() ? 1.0f : 0.0f;
  engine::AudioListener::SetVolume(volume_);
  engine::Audio::SetSoundOn(volume_ > 0.0f);
  engine::Audio::SetMusicOn(MusicOn());
  if (onVolume) onVolume(volume_);
}

void SoundSettings::Normalise() {
  // Repairs the keys before they are read below, so a stored 7 ends as off in both the store and
  // the profile.
  for (const IntKey& key : {ringfall::profile::kVibrateOn, ringfall::profile::kSoundsOn}) {
    if (!key.Has()) key.Set(1);
    const int value = key.Get();
    if (value != 0 && value != 1) key.Set(0);
  }
  ringfall::profile::Current().vibrateOn = VibrateOn() ? 1 : 0;
  ApplyVolume();
}

bool SoundSettings::ToggleSound() {
  const bool on = Flip(ringfall::profile::kSoundsOn);
  ApplyVolume();
  return on;
}

bool SoundSettings::ToggleVibrate() {
  const bool on = Flip(ringfall::profile::kVibrateOn);
  // The profile keeps its own copy of this switch, which must follow the key.
  ringfall::profile::Current().vibrateOn = on ? 1 : 0;
  return on;
}

bool SoundSettings::ToggleMusicButton() {
  const bool on = !MusicOn();
  ringfall::profile::kMusicOn.Set(on ? 1 : 0);
  // Music does not touch the listener volume, so ApplyVolume is not needed here.
  engine::Audio::SetMusicOn(on);
  if (onMusic) onMusic(on);
  return on;
}

bool SoundSettings::ToggleSoundButton() {
  const bool on = !SoundOn();
  ringfall::profile::kSoundsOn.Set(on ? 1 : 0);
  ApplyVolume();
  return on;
}

}  // namespace ringfall::menus
