#pragma once
// Audio: sound sources on scene objects, the one music channel, the listener
// volume and the game's sound and music switches, over an AudioBackend.
//
// Owns: the backend in use (the null backend until the program installs
// another), the switches and the music request. Calls: the backend only;
// AudioSource components call through here.
//
// With sound off no new effect starts and the playing ones stop; with music
// off the track stops and the last one asked for starts again when music is
// switched back on.

#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"

namespace engine {

class Audio {
 public:
  static AudioBackend& backend();
  // nullptr restores the built-in null backend. The caller keeps ownership
  // and must uninstall before destroying it.
  static void SetBackend(AudioBackend* backend);
  static NullAudioBackend& nullBackend();

  static bool soundOn();
  static void SetSoundOn(bool on);
  static bool musicOn();
  static void SetMusicOn(bool on);

  static void PlayMusic(std::string_view clip, float volume = 1.0f, bool loop = true);
  static void StopMusic();
  // The track asked for (empty when none), playing or held back by the switch.
  static const std::string& music();
  static void SetMusicVolume(float volume);

  // A sound of the interface that belongs to no scene object (a button
  // press, a panel opening): plays to its end, unless the sound switch is off.
  static void PlayEffect(std::string_view clip, float volume = 1.0f, float pitch = 1.0f);
  // Sounds started so far (sources and effects); a button press that
  // started none of its own plays the press sound.
  static int soundsStarted();
  static void CountSoundStarted();

  // Switches on, no music, listener volume 1, the null backend's record
  // cleared; the installed backend stays (tests).
  static void Reset();
};

}  // namespace engine
