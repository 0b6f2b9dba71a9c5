#pragma once
// The engine's AudioBackend on SDL2_mixer: the effects of a folder of WAV
// files, loaded once, played on mixer channels (a voice is a channel plus a
// number, so a stale voice never touches a newer sound); pitch by resampled
// copies cached per pitch step; the music track streamed. The sound and
// music switches live in engine::Audio, above any backend.
//
// Sound names are the file names under assets/Sounds without ".wav" (made
// by tools/gen_sounds.py): "pass", "splash" (a bounce), "death", "coin",
// "diamond", "crown", "win", "glass_break", "break", "fireworks", "click",
// "charge", "revive", "finish", "boost", "flash", "start", "panel_open",
// "panel_close"; the music loop is "music".

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ringfall::app {

// Sound names are plain identifiers ([a-z0-9_], at most 64 characters), so
// a name can never reach outside the sound folder.
bool IsValidSoundName(std::string_view name);

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  // Nothing, with one info line, when there is no audio device: the engine
  // then keeps its silent backend.
  static std::unique_ptr<SdlAudioBackend> Open(const std::string& folder);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  engine::VoiceId PlaySound(std::string_view clip, float volume, float pitch, bool loop) override;
  void StopVoice(engine::VoiceId voice) override;
  void SetVoiceVolume(engine::VoiceId voice, float volume) override;
  // A playing sound keeps its pitch (the mixer cannot change it); the next play uses the new one.
  void SetVoicePitch(engine::VoiceId voice, float pitch) override;
  bool IsVoicePlaying(engine::VoiceId voice) const override;
  void PlayMusic(std::string_view clip, float volume, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  void SetMasterVolume(float volume) override;

  // Sample frames (44.1 kHz stereo) the mixer has handed to the device so
  // far: where in the output a sound started now begins (at most one
  // device buffer later).
  uint64_t outputFrames() const { return outputFrames_.load(); }
  // Told of every effect that starts: its name and outputFrames() then. For
  // tools and tests that line the output up with the game.
  using StartObserver = std::function<void(std::string_view clip, uint64_t outputFrame)>;
  static inline StartObserver onSoundStarted;
  // The backend on the open device (there is at most one); nullptr when none.
  static SdlAudioBackend* opened() { return opened_; }

  bool HasSound(std::string_view name) const;
  size_t soundCount() const { return sounds_.size(); }
  bool musicPlaying() const;
  int playsStarted() const { return playsStarted_; }

 private:
  struct Pitched {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::unordered_map<int, std::unique_ptr<Pitched>> pitched;  // key: pitch in hundredths
  };

  SdlAudioBackend() = default;
  Mix_Chunk* ChunkFor(Sound& sound, float pitch);
  int ChannelOf(engine::VoiceId voice) const;
  void WarnOnce(const std::string& what);
  void ApplyMusicVolume();

  std::string folder_;
  std::unordered_map<std::string, Sound> sounds_;
  std::vector<engine::VoiceId> channelVoice_;  // the voice each channel last started
  engine::VoiceId nextVoice_ = 1;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  float master_ = 1.0f;
  float musicVolume_ = 1.0f;
  int playsStarted_ = 0;
  std::atomic<uint64_t> outputFrames_{0};
  static inline SdlAudioBackend* opened_ = nullptr;
  std::unordered_set<std::string> warned_;
};

}  // namespace ringfall::app
