#pragma once
// What plays sound: the engine asks a backend to start, change and stop
// voices (one sound each) and the one music track. The desktop program
// supplies one on SDL_mixer; without a device, and in tests, the null
// backend plays nothing and records every call. Main thread only.

#include <cstdint>
#include <string_view>

namespace engine {

using VoiceId = uint32_t;  // 0: no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` (a sound name, e.g. "pass"); 0 when it cannot play.
  virtual VoiceId PlaySound(std::string_view clip, float volume, float pitch, bool loop) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  virtual void PlayMusic(std::string_view clip, float volume, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  // Scales everything (the listener volume), 0..1.
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
