#pragma once
// The backend that plays nothing: it records each call (tests read them) and
// lets a voice play for its clip's length (1 s unless told) divided by its
// pitch on the unscaled engine clock, looping voices until stopped. It keeps
// the last few thousand calls.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioCall {
  enum class Kind {
    PlaySound,
    StopVoice,
    SetVoiceVolume,
    SetVoicePitch,
    PlayMusic,
    StopMusic,
    MusicVolume,
    MasterVolume
  };
  Kind kind = Kind::PlaySound;
  std::string clip;
  float volume = 0.0f;
  float pitch = 0.0f;
  bool loop = false;
  VoiceId voice = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  VoiceId PlaySound(std::string_view clip, float volume, float pitch, bool loop) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetVoicePitch(VoiceId voice, float pitch) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void PlayMusic(std::string_view clip, float volume, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  void SetMasterVolume(float volume) override;

  void SetClipLength(std::string_view clip, float seconds);
  const std::vector<AudioCall>& calls() const { return calls_; }
  // The clips of the PlaySound calls, in order.
  std::vector<std::string> playedSounds() const;
  int CountPlays(std::string_view clip) const;
  const std::string& music() const { return music_; }
  float masterVolume() const { return master_; }
  void Clear();

 private:
  struct Voice {
    double endsAt = 0.0;
    bool loop = false;
    bool stopped = false;
  };
  static constexpr size_t kMaxCalls = 10000;
  float LengthOf(std::string_view clip) const;
  void Record(AudioCall call);

  std::vector<AudioCall> calls_;
  std::unordered_map<std::string, float> lengths_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  std::string music_;
  float master_ = 1.0f;
};

}  // namespace engine
