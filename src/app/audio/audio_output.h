#pragma once
// What the game asks of sound: play a named effect (with volume and pitch),
// run the music loop, the listener volume and the sound and music switches.
// Names are the file names under assets/Sounds without ".wav": "pass",
// "splash", "death", "coin", "diamond", "crown", "win", "glass_break",
// "break", "fireworks", "click"; the music loop is "music".
//
// This engine-facing interface lives in src/app until the engine has an
// audio module; nothing in it depends on SDL.

#include <string_view>

namespace app {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Unknown names are logged once and ignored.
  virtual void Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f) = 0;
  virtual void PlayMusic(std::string_view name) = 0;
  virtual void StopMusic() = 0;
  // The listener volume scales everything (0 silences all).
  virtual void SetListenerVolume(float volume) = 0;
  virtual void SetSoundOn(bool on) = 0;
  virtual void SetMusicOn(bool on) = 0;
  // True when nothing can be heard because there is no device.
  virtual bool silent() const = 0;
};

// Plays nothing; used when no audio device exists and in headless runs.
class NullAudio final : public AudioOutput {
 public:
  void Play(std::string_view, float, float) override {}
  void PlayMusic(std::string_view) override {}
  void StopMusic() override {}
  void SetListenerVolume(float) override {}
  void SetSoundOn(bool) override {}
  void SetMusicOn(bool) override {}
  bool silent() const override { return true; }
};

}  // namespace app
