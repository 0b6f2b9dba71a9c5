/*
 * Keeps the sound settings and the wanted music in one shared State and passes them to the current
 * backend. Audio and AudioListener both work on that state, which outlives a change of backend, so
 * SetBackend can hand the listener volume and the music to the new one. While no backend is
 * installed, calls go to the null backend.
 */
#include "engine/audio/audio.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

struct State {
  // Not owned: nothing here deletes it, so it must live until another is set.
  AudioBackend* installed = nullptr;
  bool soundOn = true;
  bool musicOn = true;
  std::string music;
  float musicVolume = 1.0f;
  bool musicLoop = true;
  float listener = 1.0f;
  int soundsStarted = 0;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

NullAudioBackend& Audio::nullBackend() {
  static NullAudioBackend backend;
  return backend;
}

AudioBackend& Audio::backend() { return S().installed ? *S().installed : nullBackend(); }

void Audio::SetBackend(AudioBackend* backend) {
  // Sources are stopped first, while backend() still returns the old one.
  AudioSource::StopAll();
  S().installed = backend;
  Audio::backend().SetMasterVolume(S().listener);
  if (!S().music.empty() && S().musicOn) Audio::backend().PlayMusic(S().music, S().musicVolume, S().musicLoop);
}

bool Audio::soundOn() { return S().soundOn; }

void Audio::SetSoundOn(bool on) {
  if (S().soundOn == on) return;
  S().soundOn = on;
  if (!on) AudioSource::StopAll();
}

bool Audio::musicOn() { return S().musicOn; }

void Audio::SetMusicOn(bool on) {
  // Repeating the current setting must not restart the track.
  if (S().musicOn == on) return;
  S().musicOn = on;
  if (S().music.empty()) return;
  if (on) {
    backend().PlayMusic(S().music, S().musicVolume, S().musicLoop);
  } else {
    backend().StopMusic();
  }
}

void Audio::PlayMusic(std::string_view clip, float volume, bool loop) {
  // Remembered even while music is off, so that SetMusicOn(true) can start it later.
  S().music = clip;
  S().musicVolume = std::isnan(volume) ? 1.0f : Mathf::Clamp01(volume);
  S().musicLoop = loop;
  if (S().musicOn && !S().music.empty()) backend().PlayMusic(S().music, S().musicVolume, loop);
}

void Audio::StopMusic() {
  const bool wasPlaying = S().musicOn && !S().music.empty();
  S().music.clear();
  if (wasPlaying) backend().StopMusic();
}

const std::string& Audio::music() { return S().music; }

void Audio::SetMusicVolume(float volume) {
  S().musicVolume = std::isnan(volume) ? 1.0f : Mathf::Clamp01(volume);
  backend().SetMusicVolume(S().musicVolume);
}

void Audio::PlayEffect(std::string_view clip, float volume, float pitch) {
  if (clip.empty() || !S().soundOn) return;
  const float v = std::isnan(volume) ? 1.0f : Mathf::Clamp01(volume);
  // Pitch 0 becomes 0.01 and 5 becomes 3; NaN or infinity falls back to 1.
  const float p = std::isfinite(pitch) ? Mathf::Clamp(pitch, 0.01f, 3.0f) : 1.0f;
  // Only a nonzero result counts as a started sound.
  if (backend().PlaySound(clip, v, p, false) != 0) ++S().soundsStarted;
}

int Audio::soundsStarted() { return S().soundsStarted; }

void Audio::CountSoundStarted() { ++S().soundsStarted; }

void Audio::Reset() {
  AudioSource::StopAll();
  AudioBackend* installed = S().installed;
  S() = State{};
  // The installed backend survives the reset; the settings, the music and the count return to
  // their defaults.
  S().installed = installed;
  nullBackend().Clear();
}

float AudioListener::volume() { return S().listener; }

void AudioListener::SetVolume(float volume) {
  S().listener = std::isnan(volume) ? 1.0f : Mathf::Clamp01(volume);
  Audio::backend().SetMasterVolume(S().listener);
}

}  // namespace engine
