#pragma once
// Sound through SDL2_mixer: the effects under a folder of WAV files,
// loaded once; pitch by resampled copies (cached per pitch step); the
// music loop on the music channel. With no audio device everything is a
// silent no-op after one info line.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/audio/audio_output.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace app {

// Sound names are plain identifiers ([a-z0-9_], at most 64 characters), so
// a name can never reach outside the sound folder.
bool IsValidSoundName(std::string_view name);

class SdlAudio final : public AudioOutput {
 public:
  // Never fails: without a device the result is silent.
  static std::unique_ptr<SdlAudio> Open(const std::string& folder);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f) override;
  void PlayMusic(std::string_view name) override;
  void StopMusic() override;
  void SetListenerVolume(float volume) override;
  void SetSoundOn(bool on) override;
  void SetMusicOn(bool on) override;
  bool silent() const override { return !device_; }

  bool HasSound(std::string_view name) const;
  size_t soundCount() const { return sounds_.size(); }
  bool musicPlaying() const;
  // Plays started since opening (tests, diagnostics).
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

  SdlAudio() = default;
  Mix_Chunk* ChunkFor(Sound& sound, float pitch);
  void WarnOnce(const std::string& what);
  void ApplyMusicVolume();

  std::string folder_;
  bool device_ = false;
  bool sdlAudioStarted_ = false;
  int deviceChannels_ = 2;
  std::unordered_map<std::string, Sound> sounds_;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  float listener_ = 1.0f;
  bool soundOn_ = true;
  bool musicOn_ = true;
  int playsStarted_ = 0;
  std::unordered_set<std::string> warned_;
};

}  // namespace app
